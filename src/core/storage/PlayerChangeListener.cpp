/*
 * Each listener registers with the server when it is built and unregisters when it is destroyed.
 * AllowDestructor must run first, so BeforePlayerChange saves state while the derived parts still
 * exist.
 */
#include "core/storage/PlayerChangeListener.h"

#include "core/report/NoThrowAssert.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/storage/PlayerChangeServer.h"

PlayerChangeListener::PlayerChangeListener() : _isDestructorAllowed(false) {
    PlayerChangeServer::AddListener(ObjectWeakPointer<PlayerChangeListener>(this));
}

PlayerChangeListener::~PlayerChangeListener() {
    ASSERT_NOTHROW(_isDestructorAllowed);
    PlayerChangeServer::RemoveListener(this);
}

void PlayerChangeListener::AllowDestructor() {
    ASSERT(!_isDestructorAllowed);
    BeforePlayerChange();
    _isDestructorAllowed = true;
}
