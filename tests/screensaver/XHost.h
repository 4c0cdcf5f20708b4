#pragma once
#include <string>
#include <vector>

// A small screensaver host on the X display: it makes a window, as a host does, for a hack to
// draw into, and reads the window's pixels back (XGetImage).
class XHost {
public:
    XHost();
    ~XHost();
    XHost(const XHost&) = delete;
    XHost& operator=(const XHost&) = delete;

    bool IsOpen() const { return _display != nullptr; }
    // A mapped window of this size at the screen's top-left corner, filled with grey. With argb,
    // a window of the 32-bit visual with an alpha channel (as XScreenSaver makes without an
    // OpenGL visual to ask for); 0 when the display has no such visual.
    unsigned long MakeWindow(int width, int height, bool argb = false);
    void Resize(unsigned long window, int width, int height);
    void Destroy(unsigned long window);
    unsigned long Root() const;

    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<unsigned char> rgb;
        const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
    };
    Pixels Read(unsigned long window) const;

private:
    struct _XDisplay* _display = nullptr;
};

// The share of the window's pixels that show the preview picture stretched over the window:
// one sample at the middle of every picture pixel's patch.
double PreviewShare(const XHost::Pixels& pixels);
// The share of samples (a grid over the rectangle) that are black, and that are bright enough to
// be something drawn.
double BlackShare(const XHost::Pixels& pixels, int left, int top, int right, int bottom);
