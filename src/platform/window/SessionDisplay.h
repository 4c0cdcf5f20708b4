#pragma once
#include <string>

// The display a window can be shown on is the one the session names. Without one SDL starts its
// headless driver, and the game would run unseen (and busy) until killed.
namespace windowing {

// DISPLAY or WAYLAND_DISPLAY names a display (an empty value names none).
bool NamesADisplay();

// Why no window can be shown, in a few words; "" when DISPLAY or WAYLAND_DISPLAY names a display,
// or when the caller chose SDL's video driver itself (SDL_VIDEODRIVER: tests choose the offscreen
// one).
std::string MissingDisplay();

// The displays the session names, as said when none of them answers: DISPLAY ":86" (and
// WAYLAND_DISPLAY "wayland-0" when that is set too).
std::string NamedDisplays();

}  // namespace windowing
