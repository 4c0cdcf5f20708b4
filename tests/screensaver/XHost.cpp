/*
 * Drives an X display as a screensaver host would, through one Xlib connection opened from the
 * default display in the constructor and closed in the destructor. Every other method uses that
 * connection as is, so IsOpen must hold first. Window creation, resizing and destruction each end
 * in XSync, so the server has acted before the test reads anything. Read copies a window's pixels
 * into row-major RGB bytes. PreviewShare and BlackShare then score such a copy.
 */
#include "screensaver/XHost.h"

#include "screensaver/PreviewPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

XHost::XHost() { _display = XOpenDisplay(nullptr); }

XHost::~XHost() {
    if (_display) XCloseDisplay(_display);
}

unsigned long XHost::Root() const { return DefaultRootWindow(_display); }

// Without argb, the window uses the screen's default visual, depth and colormap. With argb, it
// needs a 32-bit TrueColor visual (returning 0 when there is none) and a colormap made for that
// visual, since the window's visual and colormap must match.
unsigned long XHost::MakeWindow(int width, int height, bool argb) {
    const int screen = DefaultScreen(_display);
    XVisualInfo visual{};
    if (argb && !XMatchVisualInfo(_display, screen, 32, TrueColor, &visual)) return 0;
    XSetWindowAttributes attributes{};
    // In the 32-bit visual the top byte is alpha, so 0xFF makes the grey opaque.
    attributes.background_pixel = argb ? 0xFF808080 : 0x808080;
    attributes.border_pixel = 0;
    attributes.colormap = argb ? XCreateColormap(_display, RootWindow(_display, screen), visual.visual, AllocNone)
                               : DefaultColormap(_display, screen);
    const ::Window window = XCreateWindow(_display, RootWindow(_display, screen), 0, 0, unsigned(width),
        unsigned(height), 0, argb ? 32 : DefaultDepth(_display, screen), InputOutput,
        argb ? visual.visual : DefaultVisual(_display, screen), CWBackPixel | CWBorderPixel | CWColormap, &attributes);
    // A host takes the pointer's buttons and the keys of its window for itself: only one client
    // may, so a hack that asked for them too would fail.
    XSelectInput(_display, window, ButtonPressMask | ExposureMask | StructureNotifyMask);
    XMapWindow(_display, window);
    // This blocks until MapNotify arrives, so the window is mapped before it is returned. Other
    // structure events read in the meantime are dropped.
    for (;;) {
        XEvent event;
        XWindowEvent(_display, window, StructureNotifyMask, &event);
        if (event.type == MapNotify) break;
    }
    XSync(_display, False);
    return window;
}

void XHost::Resize(unsigned long window, int width, int height) {
    XResizeWindow(_display, window, unsigned(width), unsigned(height));
    XSync(_display, False);
}

void XHost::Destroy(unsigned long window) {
    XDestroyWindow(_display, window);
    XSync(_display, False);
}

// If the attributes or the image cannot be fetched, Read returns an empty 0 x 0 Pixels. Otherwise
// it reads the whole window from its corner. Bits 16 to 23 become red, 8 to 15 green and 0 to 7
// blue, so 0x808080 becomes 128, 128, 128.
XHost::Pixels XHost::Read(unsigned long window) const {
    Pixels pixels;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(_display, window, &attributes)) return pixels;
    XImage* image =
        XGetImage(_display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.width = attributes.width;
    pixels.height = attributes.height;
    pixels.rgb.resize(size_t(pixels.width) * size_t(pixels.height) * 3);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const unsigned long value = XGetPixel(image, x, y);
            // This uses the same row-major, three-bytes-per-pixel index as Pixels::At.
            unsigned char* to = &pixels.rgb[(size_t(y) * size_t(pixels.width) + size_t(x)) * 3];
            to[0] = (value >> 16) & 0xFF;
            to[1] = (value >> 8) & 0xFF;
            to[2] = value & 0xFF;
        }
    XDestroyImage(image);
    return pixels;
}

// Returns 0 for an empty copy. Otherwise, each picture pixel is compared with the window pixel at
// the middle of its stretched patch, and counts as a match when all three channels are within 6.
double PreviewShare(const XHost::Pixels& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return 0;
    const unsigned char* preview = PreviewPixels();
    int matching = 0;
    for (int py = 0; py < kPreviewHeight; ++py)
        for (int px = 0; px < kPreviewWidth; ++px) {
            // Because (px + 0.5) / kPreviewWidth is below 1, x stays below the width. For a window
            // twice the picture's width, px 0 samples x = int(0.5 * 2) = 1.
            const int x = int((px + 0.5) * pixels.width / kPreviewWidth);
            const int y = int((py + 0.5) * pixels.height / kPreviewHeight);
            const unsigned char* want = preview + (size_t(py) * kPreviewWidth + size_t(px)) * 3;
            const unsigned char* got = pixels.At(x, y);
            bool same = true;
            for (int c = 0; c < 3; ++c) same = same && std::abs(int(want[c]) - int(got[c])) <= 6;
            matching += same;
        }
    return double(matching) / (kPreviewWidth * kPreviewHeight);
}

// Samples every fourth pixel in each direction from (left, top), stopping at the rectangle's or
// the picture's edge. A sample counts as black when r + g + b is at most 12. An empty grid gives
// 0.
double BlackShare(const XHost::Pixels& pixels, int left, int top, int right, int bottom) {
    int black = 0, all = 0;
    for (int y = top; y < bottom && y < pixels.height; y += 4)
        for (int x = left; x < right && x < pixels.width; x += 4) {
            const unsigned char* p = pixels.At(x, y);
            black += p[0] + p[1] + p[2] <= 12;
            ++all;
        }
    return all ? double(black) / all : 0;
}
