#pragma once
// The sample game's gallery screen (screens/gallery/Gallery.xml, every family of controls on one
// screen) as the game builds it, on the recording drawing device, with the null sound device,
// the start file's script functions and the mouse over the screen. Frame() is the game's own
// frame of it; FlatFrame() the floor: the rectangles one frame of it drew, in a flat array, each
// tested against the mouse, stepped and drawn again on the same device.
#include "core/math/Rect.h"
#include "platform/gpu/GpuTypes.h"

#include <string>
#include <vector>

class GalleryScreen {
public:
    // Builds everything in the run folder and plays the screen's first second and a half.
    explicit GalleryScreen(const std::string& gameFolder);
    ~GalleryScreen();
    GalleryScreen(const GalleryScreen&) = delete;
    GalleryScreen& operator=(const GalleryScreen&) = delete;

    void Frame();
    void FlatFrame();

    size_t DrawnRectangles() const { return _rects.size(); }
    // Reports made while the screen was built and played (a sound bench makes none).
    int Reports() const;

private:
    struct DrawnRect {
        Rect rect;
        gpu::TextureHandle texture;
        float phase;
        bool hovered;
    };

    void CaptureRectangles();

    std::vector<DrawnRect> _rects;
    std::string _folder;
    std::string _previousFolder;
    int _mouseX = 400, _mouseY = 300;
};
