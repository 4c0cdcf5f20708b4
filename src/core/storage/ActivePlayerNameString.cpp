/*
 * Caches the active player's name, fetching it from the store on the first read after a player
 * change. Change notifications only drop the cache, and IsChanged compares a fresh fetch with the
 * old name.
 */
#include "core/storage/ActivePlayerNameString.h"

#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"

// Built as if inside a change, which it completes at once: the first read fetches the name.
ActivePlayerNameString::ActivePlayerNameString() : _isInPlayerChange(true) { AfterPlayerChange(); }

ActivePlayerNameString::~ActivePlayerNameString() { AllowDestructor(); }

std::string ActivePlayerNameString::GetValue() {
    ASSERT(!_isInPlayerChange);
    if (!_isNameValid) {
        _name = PermanentStorage::GetActivePlayerName();
        _isNameValid = true;
        _wasRead = true;
    }
    return _name;
}

bool ActivePlayerNameString::IsChanged() {
    if (_isNameValid) return false;
    // _wasRead stops a name that was never read from matching. When a commit keeps the same
    // player, the names are equal and the cache becomes valid again without a new read.
    if (_wasRead && PermanentStorage::GetActivePlayerName() == _name) {
        _isNameValid = true;
        return false;
    }
    return true;
}

void ActivePlayerNameString::BeforePlayerChange() {
    ASSERT(!_isInPlayerChange);
    _isInPlayerChange = true;
    _isNameValid = false;
}

void ActivePlayerNameString::AfterPlayerChange() {
    ASSERT(_isInPlayerChange);
    _isInPlayerChange = false;
}
