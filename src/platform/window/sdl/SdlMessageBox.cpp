#include "platform/window/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace windowing {

bool ShowErrorMessageBox(const std::string& caption, const std::string& text) {
    if (!CanShowMessageBoxes() ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
        return false;
    }
    return true;
}

}  // namespace windowing
