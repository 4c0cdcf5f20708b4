/*
 * Counts the values that hold a listener; the step from one holder to none marks the cache as
 * stale, so OnValueChanged runs at that moment.
 */
#include "core/storage/PermanentValueListener.h"

#include "core/report/NoThrowAssert.h"

PermanentValueListener::~PermanentValueListener() { ASSERT_NOTHROW(_referenceCount == 0); }

void PermanentValueListener::AddUser() {
    ASSERT(_referenceCount >= 0);
    ++_referenceCount;
    ASSERT(_referenceCount > 0);
}

void PermanentValueListener::RemoveUser() {
    ASSERT(_referenceCount > 0);
    --_referenceCount;
    ASSERT(_referenceCount >= 0);
    if (_referenceCount == 0) OnValueChanged();
}
