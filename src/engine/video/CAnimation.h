#pragma once
#include "core/math/Point.h"

class RectangleTexture;

// The playback record of a frame animation cut from one texture. Strip animations are bare
// CAnimation objects whose texture holds a grid of frame cells; the video texture derives from it
// and shows one frame at a time over the whole texture. A plain class: no base, nothing virtual.
class CAnimation {
public:
    CAnimation() = default;

    // Seconds per frame = 1 / fps; a rate that is not positive leaves the frame time as it was.
    void SetFps(float fps);
    // Frames per second, 1 / seconds per frame; 0 while no rate was set.
    float GetFps() const { return _frameTime > 0 ? 1.0f / _frameTime : 0.0f; }
    // Draws (position, width x height) with the current texture coordinates; the caller binds
    // the texture first.
    void Draw(const Point& position);
    // Selects a frame of a strip (wrapped into first..last frame) and points the texture
    // coordinates at its cell: cells are width x height pixels, left to right, then row after
    // row from the top of the texture. A strip whose sizes cannot form a grid is reported and
    // left as it was.
    void SetFrame(int frame);

    RectangleTexture* _texture = nullptr;  // owned by a video, not by a strip
    int _width = 0;                        // frame size in pixels
    int _height = 0;
    int _frameCount = 0;  // last frame + 1
    int _currentFrame = 0;
    int _firstFrame = 0;
    int _lastFrame = 0;
    bool _playing = true;
    float _frameTime = 0;         // seconds per frame
    float _timeAccumulator = -1;  // -1: no update since the load
    float _u1 = 0;
    float _u2 = 0;
    float _v1 = 0;
    float _v2 = 0;
    float _frameU = 0;  // one cell's size in texture coordinates (strips only)
    float _frameV = 0;
    int _step = 1;  // frames advanced per frame time
    int _mode = 0;  // 0 forward once; bits 1 backward, 2 ping-pong, 4 loop

    static constexpr int MODE_BACKWARD = 1;
    static constexpr int MODE_PING_PONG = 2;
    static constexpr int MODE_LOOP = 4;
};
