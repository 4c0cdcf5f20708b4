#pragma once
#include <memory>
#include <string>

// Windows another program owns: a screensaver host (an X screensaver daemon, a locker, a preview
// pane) hands its hack a window to draw into, by number. The hack never makes a window of its
// own there, and never draws on the display's real root window.
namespace windowing {

// The variable in which an X screensaver host names its window.
constexpr const char* kHostWindowVariable = "XSCREENSAVER_WINDOW";

// A host's window number as hosts write it: decimal, or hexadecimal after "0x" (or "0X"). X
// window ids lie below 2^29; 0, a sign, blanks, other characters or a larger number give false.
bool ParseHostWindowId(const std::string& text, unsigned long* id);

// A host's window shown a picture stretched over its whole size (the screensaver's preview).
class HostPicture {
public:
    virtual ~HostPicture() = default;

    // Connects to the X display and takes the window up; nullptr, with the reason in error, when
    // there is no X display (a Wayland desktop hosts no such windows), the window does not exist
    // or is the display's root window.
    static std::unique_ptr<HostPicture> Open(unsigned long windowId, std::string* error);

    // Draws width x height pixels of 3 bytes (red, green, blue; top row first) stretched over the
    // window's size now, and again whenever Serve sees the window exposed or resized.
    virtual void Show(int width, int height, const unsigned char* rgb) = 0;
    // Looks after the window for up to milliseconds; false once the window is gone.
    virtual bool Serve(int milliseconds) = 0;
};

}  // namespace windowing
