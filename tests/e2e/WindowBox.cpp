// Prints the pixels of a box of an X window in the text form the end-to-end scripts read: a
// header line, then "x,y: (r,g,b)" a pixel, x fastest, relative to the box.
// Usage: window_box <window id> <x> <y> <width> <height> [<pictures> <wave file>]
// With a count, that many pictures one after the other, each header reading
// "# window_box <before> <after>": how many seconds of sound the wave file (16-bit mono, as the
// game's wave writer makes it) held before and after the grab, so a script can place each picture
// against what the game played. One process grabs in milliseconds where starting a picture tool
// takes most of a second on a busy machine: a short-lived picture (a mouth open for a syllable)
// is seen.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool failed = false;

int NoteError(Display*, XErrorEvent*) {
    failed = true;
    return 0;
}

// The channel a colour mask selects, as 0 .. 255.
unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    unsigned long value = (pixel & mask) >> shift;
    unsigned long top = mask >> shift;
    return unsigned(top == 255 ? value : value * 255 / top);
}

// Seconds of sound in the wave file so far: its size past the header over the rate it declares.
double WaveSeconds(const char* path) {
    struct stat info {};
    if (path == nullptr || stat(path, &info) != 0 || info.st_size <= 44) return 0.0;
    std::ifstream file(path, std::ios::binary);
    unsigned char rate[4] = {};
    file.seekg(24);
    if (!file.read(reinterpret_cast<char*>(rate), 4)) return 0.0;
    const uint32_t samplesPerSecond = rate[0] | rate[1] << 8 | rate[2] << 16 | uint32_t(rate[3]) << 24;
    return samplesPerSecond == 0 ? 0.0 : double(info.st_size - 44) / (2.0 * samplesPerSecond);
}

// One picture of the box, or false when the window has no such box (gone, or too small).
bool PrintBox(Display* display, Window window, int x, int y, unsigned width, unsigned height, const char* wave) {
    const double before = WaveSeconds(wave);
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || failed) return false;
    char line[64];
    std::snprintf(line, sizeof line, "# window_box %.3f %.3f\n", before, WaveSeconds(wave));
    std::string text = line;
    for (unsigned row = 0; row < height; ++row)
        for (unsigned column = 0; column < width; ++column) {
            const unsigned long pixel = XGetPixel(image, int(column), int(row));
            std::snprintf(line, sizeof line, "%u,%u: (%u,%u,%u)\n", column, row, Channel(pixel, image->red_mask),
                Channel(pixel, image->green_mask), Channel(pixel, image->blue_mask));
            text += line;
        }
    XDestroyImage(image);
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 8) {
        std::fprintf(stderr, "usage: window_box <window id> <x> <y> <width> <height> [<pictures> <wave file>]\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const unsigned width = unsigned(std::atoi(argv[4])), height = unsigned(std::atoi(argv[5]));
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_box: no X display\n");
        return 1;
    }
    XSetErrorHandler(&NoteError);
    const int pictures = argc == 8 ? std::atoi(argv[6]) : 1;
    const char* wave = argc == 8 ? argv[7] : nullptr;
    int shown = 0;
    while (shown < pictures && PrintBox(display, window, x, y, width, height, wave)) ++shown;
    if (shown == 0)
        std::fprintf(stderr, "window_box: window %s has no box %ux%u+%d+%d to read\n", argv[1], width, height, x, y);
    XCloseDisplay(display);
    return shown > 0 ? 0 : 1;
}
