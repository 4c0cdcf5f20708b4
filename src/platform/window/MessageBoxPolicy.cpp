#include "platform/window/MessageBox.h"

#include "platform/system/TestSwitch.h"

#include <cstdlib>

namespace windowing {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool CanShowMessageBoxes() {
    if (platform::IsTestRun()) return false;
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

}  // namespace windowing
