/*
 * SetFrame wraps the frame number into the strip's range and turns the cell's pixel position into
 * texture coordinates. Draw then passes those coordinates to the device, together with the fixed
 * frame size.
 */
#include "engine/video/CAnimation.h"

#include "core/math/Rect.h"
#include "core/report/ReportError.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/render/RenderDevice.h"

void CAnimation::SetFps(float fps) {
    if (fps > 0) _frameTime = 1.0f / fps;
}

void CAnimation::Draw(const Point& position) {
    Render::device.DrawTexturedRect(Rect(position.x, position.y, _width, _height), _u1, _u2, _v1, _v2);
}

void CAnimation::SetFrame(int frame) {
    // Every division below needs its divisor checked: a strip with a bad frame size or an empty
    // frame range would otherwise stop the program.
    const bool hasTexture = CHECK(_texture != nullptr);
    const bool hasFrames = CHECK(_lastFrame >= 0);
    const bool hasWidth = CHECK(_width > 0);
    if (!hasTexture || !hasFrames || !hasWidth) return;
    const Rect picture = _texture->GetRectangle();
    const Rect hardware = _texture->GetHWRectangle();
    const int columns = picture.width / _width;
    const bool hasColumns = CHECK(columns > 0);
    const bool hasHardwareSize = CHECK(hardware.width > 0 && hardware.height > 0);
    if (!hasColumns || !hasHardwareSize) return;

    // Example with frames 2 to 5: frame 7 gives 7 % 6 = 1, which is below the first frame, so the
    // target becomes 1 + 2 = 3.
    int target = frame % (_lastFrame + 1);
    if (target < _firstFrame) {
        target += _firstFrame;
        if (target < 0) target += _lastFrame - _firstFrame + 1;
    }
    _currentFrame = target;

    const int row = target / columns;
    const int column = target % columns;
    const float x = float(_width * column);
    const float y = float(_height * row);
    _u1 = x / float(hardware.width);
    _u2 = _u1 + _frameU;
    // v counts up from the bottom, so a cell in row 0 gets v2 = 1; with height 32 in a 256-high
    // texture, row 1 gives v2 = 0.875.
    _v2 = 1.0f - y / float(hardware.height);
    _v1 = _v2 - _frameV;
}
