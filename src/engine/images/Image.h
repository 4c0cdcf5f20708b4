#pragma once

// The description of a decoded picture. The image loader leaves `data` empty and delivers the
// pixels in the shared image buffer; a picture that carries its own pixels sets `data` and, when
// it owns them, `ownsData`.
struct Image {
    bool ownsData = false;
    bool alphaChannel = false;
    unsigned char* data = nullptr;
    int width = 0;
    int height = 0;
    int components = 0;  // bytes per pixel: 4 after every successful load
    int origWidth = 0;   // size before power-of-two padding, as the image information cache knows it
    int origHeight = 0;

    // Frees `data` when the image owns it (allocated with new[]); otherwise does nothing.
    void Free();
};
