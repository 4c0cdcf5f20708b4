/*
 * Counts an animation's users, running BeginUsing when the count goes from 0 to 1 and EndUsing
 * when it returns to 0.
 */
#include "engine/resources/Animation.h"

#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"

Animation::~Animation() { ASSERT_NOTHROW(_referenceCount == 0); }

void Animation::AddUser() {
    ASSERT(_referenceCount >= 0);
    ++_referenceCount;
    ASSERT(_referenceCount > 0);
    if (_referenceCount == 1) BeginUsing();
}

void Animation::RemoveUser() {
    ASSERT(_referenceCount > 0);
    --_referenceCount;
    ASSERT(_referenceCount >= 0);
    if (_referenceCount == 0) EndUsing();
}
