#include "platform/window/SessionDisplay.h"

#include <cstdlib>

namespace windowing {

namespace {

bool NamesSomething(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string MissingDisplay() {
    if (NamesSomething("SDL_VIDEODRIVER") || NamesSomething("DISPLAY") || NamesSomething("WAYLAND_DISPLAY"))
        return std::string();
    return "there is no display to show a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

}  // namespace windowing
