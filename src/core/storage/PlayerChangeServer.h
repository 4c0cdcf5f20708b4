#pragma once
#include "core/object/ObjectWeakPointer.h"

#include <cstddef>

class PlayerChangeListener;

// The registry of player-change listeners. The store brackets every change of the active
// player, and every commit, with the two notifications; the order in which listeners hear them
// is not something to rely on.
namespace PlayerChangeServer {

void NotifyBeforeChange();
void NotifyAfterChange();
// Before a commit at a moment that matters, which changes no player and reloads nothing.
void NotifyBeforeCommit();

// Called by the listener itself when it is built and destroyed.
void AddListener(const ObjectWeakPointer<PlayerChangeListener>& listener);
void RemoveListener(const PlayerChangeListener* listener);

size_t GetListenerCount();

}  // namespace PlayerChangeServer
