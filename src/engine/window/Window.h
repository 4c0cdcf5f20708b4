#pragma once
#include "core/object/Interface.h"

#include <memory>
#include <string>

namespace windowing {
class NativeWindow;
}

// The game's one window: full screen over the desktop, or a fixed window whose client area is
// exactly 800 x 600. It makes the render device for itself at construction and switches the
// device with the mode. The window device it runs on is the one installed with
// windowing::SetWindowSystem; it must outlive every Window.
class Window : public Interface {
public:
    // Makes the window and its render device. When the device cannot be made the window is
    // taken down again and the failure report goes on to the caller (thrown inside a catch
    // scope), which may try again in a window. nCmdShow is kept for the caller's sake; the
    // window is always shown normally.
    Window(int nCmdShow, bool fullScreen, const std::string& title);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool IsFullscreen() const { return fullScreen; }
    // Each does nothing when the window already is in that mode. Only between frames.
    void SwitchToFullscreen();
    void SwitchToWindowed();
    bool IsCursorInClientArea() const;

    // Restores, raises and focuses the window (a later start of the game asks for it).
    void BringToFront();
    // The window system changed the client area's size: a full screen is drawn anew for the size
    // it really has (the render device reads it through its screen-size hook).
    void FollowClientSize();
    // A client-area position in the pixels of the picture the device draws: a full screen that
    // shows the 800 x 600 picture stretched over a larger display is scaled back to it.
    void ClientToPicture(int* x, int* y) const;

    // The window the window procedure serves: the last one made and not yet destroyed.
    static Window* Current();

    windowing::NativeWindow* GetNativeWindow() const { return _native.get(); }

    bool fullScreen = false;
    int desktopWidth = 0;  // the display's size when the window was made; 0 when unknown
    int desktopHeight = 0;

private:
    void PlaceWindowed(bool exactly800);

    std::unique_ptr<windowing::NativeWindow> _native;
};
