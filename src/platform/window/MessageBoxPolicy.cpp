#include "platform/window/MessageBox.h"

#include "platform/system/TestSwitch.h"

#include <cstdlib>
#include <cstring>

namespace windowing {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool CanShowMessageBoxes() {
    if (platform::IsTestRun()) return false;
    const char* virtualDisplay = std::getenv("CD_VIRTUAL_DISPLAY");
    if (virtualDisplay != nullptr && std::strcmp(virtualDisplay, "1") == 0) return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

}  // namespace windowing
