/*
 * Shows error and note boxes through SDL's simple message box; when boxes cannot be shown or SDL
 * refuses, caption and text go to standard error instead, and false is returned.
 */
#include "platform/window/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace windowing {

namespace {

bool ShowBox(Uint32 kind, const std::string& caption, const std::string& text) {
    // SDL is not asked when CanShowMessageBoxes says no; a nonzero result from SDL counts as a
    // failure too.
    if (!CanShowMessageBoxes() || SDL_ShowSimpleMessageBox(kind, caption.c_str(), text.c_str(), nullptr) != 0) {
        std::fprintf(stderr, "%s %s\n", caption.c_str(), text.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool ShowErrorMessageBox(const std::string& caption, const std::string& text) {
    return ShowBox(SDL_MESSAGEBOX_ERROR, caption, text);
}

bool ShowNoteMessageBox(const std::string& caption, const std::string& text) {
    return ShowBox(SDL_MESSAGEBOX_INFORMATION, caption, text);
}

}  // namespace windowing
