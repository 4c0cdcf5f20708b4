#pragma once
#include "core/object/Interface.h"

// A part of a screen that keeps per-player state in the active player's variables. It stores
// that state before every change of player (and every commit) and reloads it afterwards.
//
// Registers itself when built. A concrete listener calls AllowDestructor first thing in its own
// destructor, so its state is stored one last time while the object is still whole.
class PlayerChangeListener : public Interface {
public:
    PlayerChangeListener();
    ~PlayerChangeListener() override;

    virtual void BeforePlayerChange() = 0;
    virtual void AfterPlayerChange() = 0;
    // Before the store is written at a moment that matters (a purchase, a level counted) with no
    // change of player: what it holds that the file must have goes into the store now, and
    // nothing is reloaded, so the screen goes on as it is. Most listeners hold nothing of the kind.
    virtual void BeforeCommit() {}

    void AllowDestructor();

private:
    bool _isDestructorAllowed;
};
