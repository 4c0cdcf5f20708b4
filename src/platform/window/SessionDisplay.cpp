#include "platform/window/SessionDisplay.h"

#include <cstdlib>

namespace windowing {

namespace {

bool NamesSomething(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool NamesADisplay() { return NamesSomething("DISPLAY") || NamesSomething("WAYLAND_DISPLAY"); }

std::string MissingDisplay() {
    if (NamesSomething("SDL_VIDEODRIVER") || NamesADisplay()) return std::string();
    return "there is no display to show a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

}  // namespace windowing
