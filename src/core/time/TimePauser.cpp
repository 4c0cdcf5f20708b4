#include "core/time/TimePauser.h"

#include "core/report/AssertionFailedException.h"
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"
#include "core/time/Timer.h"

namespace {

Timer* appTimer = nullptr;
const bool* appLoading = nullptr;

}  // namespace

int TimePauser::_counter = 0;

void TimePauser::Attach(Timer* timer, const bool* loading) {
    appTimer = timer;
    appLoading = loading;
}

bool TimePauser::IsLoading() { return appLoading != nullptr && *appLoading; }

TimePauser::TimePauser() : _loading(IsLoading()) {
    ASSERT(_counter >= 0);
    if (_counter == 0 && !_loading && appTimer != nullptr) appTimer->Pause();
    _counter += 1;
    ASSERT(_counter > 0);
}

// A destructor must not throw: its checks report without throwing, and a failed check of the
// clock's own is logged and swallowed so the pauser's count stays balanced.
TimePauser::~TimePauser() {
    if (_loading != IsLoading()) {
        // The loading state must not change inside a pauser.
        ReportErrorNoThrow("Assertion failed", "_loading == Core::appInstance->_loading", __FILE__, __LINE__);
    }
    ASSERT_NOTHROW(_counter > 0);
    _counter -= 1;
    if (_counter == 0 && !_loading && appTimer != nullptr) {
        try {
            appTimer->Resume();
        } catch (AssertionFailedException&) {
        }
    }
    ASSERT_NOTHROW(_counter >= 0);
}
