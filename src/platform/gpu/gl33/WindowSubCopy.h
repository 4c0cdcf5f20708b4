#pragma once

namespace gpu {

// Shows a block of the window's back buffer without a swap, where the window system can: GLX's
// copy of a sub-buffer, on X11. A swap leaves the back buffer undefined and shows the whole of it;
// after a copy the back buffer still holds the frame, so the next frame can be drawn over it where
// it changed and only that block sent to the screen. The software rasterisers' swap sends the
// whole picture to the X server every frame.
class WindowSubCopy {
public:
    // Looks for the copy for the context current on this thread; Available() tells the outcome.
    void Find();
    bool Available() const { return _copy != nullptr; }
    // Shows the block (the back buffer's pixels, from the bottom-left corner) in the window.
    void Show(int left, int bottom, int width, int height) const;

private:
    using CopyFunction = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    using DisplayFunction = void* (*)();
    using DrawableFunction = unsigned long (*)();
    CopyFunction _copy = nullptr;
    DisplayFunction _display = nullptr;
    DrawableFunction _drawable = nullptr;
};

}  // namespace gpu
