/*
 * Reads and writes the screensaver flag and timeout as values under the current user's Control
 * Panel\Desktop key, through the registry functions.
 */
#include "platform/system/SystemParameters.h"

#include "platform/system/Registry.h"

#include <string>

namespace platform {

namespace {

const char* const kDesktop = "Control Panel\\Desktop";

}  // namespace

bool GetScreenSaveActive(bool& active) {
    active = false;
    // ReadRegistryValue cannot tell a missing value from an unreadable store, so readability is
    // checked first.
    if (!IsRegistryReadable()) return false;
    RegistryValue value;
    if (!ReadRegistryValue(RegistryRoot::CurrentUser, kDesktop, "ScreenSaveActive", value)) {
        return true;
    }
    // The String "1" means on, and any other text such as "0" means off; a Dword means on when it
    // is non-zero.
    active = value.type == RegistryValue::String ? value.text == "1" : value.number != 0;
    return true;
}

bool SetScreenSaveActive(bool active) {
    return WriteRegistryValue(
        RegistryRoot::CurrentUser, kDesktop, "ScreenSaveActive", RegistryValue::OfString(active ? "1" : "0"));
}

bool SetScreenSaveTimeOut(int seconds) {
    // Zero or negative values are rejected without writing; 600 is stored as the text "600".
    if (seconds <= 0) return false;
    return WriteRegistryValue(
        RegistryRoot::CurrentUser, kDesktop, "ScreenSaveTimeOut", RegistryValue::OfString(std::to_string(seconds)));
}

}  // namespace platform
