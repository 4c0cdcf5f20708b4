/*
 * Reads DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER to say whether a window can appear, why not,
 * and which displays were named.
 */
#include "platform/window/SessionDisplay.h"

#include <cstdlib>

namespace windowing {

namespace {

bool NamesSomething(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

std::string Named(const char* name) {
    // DISPLAY set to ":86" yields DISPLAY ":86" with the quotes; an unset or empty variable yields
    // "".
    return NamesSomething(name) ? std::string(name) + " \"" + std::getenv(name) + "\"" : std::string();
}

}  // namespace

bool NamesADisplay() { return NamesSomething("DISPLAY") || NamesSomething("WAYLAND_DISPLAY"); }

std::string MissingDisplay() {
    if (NamesSomething("SDL_VIDEODRIVER") || NamesADisplay()) return std::string();
    return "there is no display to show a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

std::string NamedDisplays() {
    const std::string x11 = Named("DISPLAY");
    const std::string wayland = Named("WAYLAND_DISPLAY");
    // The comma appears only when both are named; DISPLAY ":86" alone gets none.
    return x11.empty() || wayland.empty() ? x11 + wayland : x11 + ", " + wayland;
}

}  // namespace windowing
