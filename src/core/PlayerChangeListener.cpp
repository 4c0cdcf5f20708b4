/*
 * Each listener registers with the player-change server on construction and unregisters on
 * destruction. AllowDestructor must run first, exactly once, and calls BeforePlayerChange.
 */
#include "core/PlayerChangeListener.h"

#include "core/NoThrowAssert.h"
#include "core/ObjectWeakPointer.h"
#include "core/PlayerChangeServer.h"

PlayerChangeListener::PlayerChangeListener() : _isDestructorAllowed(false) {
    PlayerChangeServer::AddListener(ObjectWeakPointer<PlayerChangeListener>(this));
}

PlayerChangeListener::~PlayerChangeListener() {
    // Destruction without AllowDestructor is reported without throwing.
    ASSERT_NOTHROW(_isDestructorAllowed);
    PlayerChangeServer::RemoveListener(this);
}

void PlayerChangeListener::AllowDestructor() {
    ASSERT(!_isDestructorAllowed);
    BeforePlayerChange();
    _isDestructorAllowed = true;
}
