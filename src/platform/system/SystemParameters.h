#pragma once

// The system's screensaver switches, kept as the registry values "ScreenSaveActive" and
// "ScreenSaveTimeOut" (text, like the system's own) under the current user's
// "Control Panel\Desktop".
namespace platform {

// False when the store cannot be read; a flag nobody stored reads as off.
bool GetScreenSaveActive(bool& active);
bool SetScreenSaveActive(bool active);
bool SetScreenSaveTimeOut(int seconds);

}  // namespace platform
