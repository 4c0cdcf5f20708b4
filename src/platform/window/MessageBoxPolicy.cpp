/*
 * Allows message boxes only outside test runs and only when the session names a display.
 */
#include "platform/window/MessageBox.h"

#include "platform/system/TestSwitch.h"
#include "platform/window/SessionDisplay.h"

#include <cstdlib>
#include <cstring>

namespace windowing {

bool CanShowMessageBoxes() {
    if (platform::IsTestRun()) return false;
    const char* virtualDisplay = std::getenv("CD_VIRTUAL_DISPLAY");
    // Only the exact value "1" counts; "0", "" or "yes" leave boxes allowed.
    if (virtualDisplay != nullptr && std::strcmp(virtualDisplay, "1") == 0) return false;
    return NamesADisplay();
}

}  // namespace windowing
