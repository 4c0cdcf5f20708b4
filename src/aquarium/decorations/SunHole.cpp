#include "aquarium/decorations/SunHole.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

namespace {
// An alpha of 0..1 as a byte, cut (0.5 gives 127).
unsigned char AlphaByte(float alpha) { return static_cast<unsigned char>(int(alpha * 255)); }

float Clamp01(float v) { return v < 0 ? 0.0f : v > 1 ? 1.0f : v; }

// A point in the picture's pixels as a texture coordinate.
FPoint TexturePoint(const FPoint& pixel, const Rect& size) {
    if (size.width <= 0 || size.height <= 0) return FPoint();
    return FPoint(Clamp01(pixel.GetX() / float(size.width)), Clamp01(pixel.GetY() / float(size.height)));
}
}  // namespace

SunHole::SunHole(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _animation(ElementReader(xe).GetChild("animation")),
      _frames(ElementReader(xe).GetFloatOrDef("frameTime", 0.08f)) {
    const ElementReader reader(xe);
    // Exactly "up": the drift is the data's choice, and another spelling is another choice.
    _drift = reader.GetStringOrDef("move", "") == "up";
    if (const ElementReader rect = reader.FindChild("rect")) {
        ReadRect(rect);
    } else if (const ElementReader triangle = reader.FindChild("triangle")) {
        for (int k = 0; k < 3; ++k) {
            const std::string n = std::to_string(k + 1);
            _triangle[k] = FPoint(triangle.GetFloat("x" + n), triangle.GetFloat("y" + n));
        }
        _isTriangle = true;
    } else {
        // Once here; a draw without a shape then simply draws nothing.
        ReportContext where([&reader] { return reader.DescribeLocation("neither \"rect\" nor \"triangle\""); });
        ASSERT(false);
    }
}

void SunHole::ReadRect(const ElementReader& rect) {
    _isQuad = true;
    const float wScale = rect.GetFloat("wScale");
    const float hScale = rect.GetFloat("hScale");
    if (!_animation.HasFrames()) return;
    _quad = ObjectSmartPointer<TextureMesh>(new TextureMesh(_animation.GetFrame(0), 1, 1, wScale, hScale));
    TextureMesh& quad = *_quad.operator->();
    if (rect.Has("yEnd")) {
        const Point at = GetScreenPos();
        const float yEnd = rect.GetFloat("yEnd") - at.y;
        const float xEnd = rect.GetFloat("xEnd") - at.x;
        quad.GetPosition(0, 0) = FPoint(0.0f, yEnd);
        quad.GetPosition(1, 0) = FPoint(xEnd, yEnd);
        quad.GetPosition(0, 1) = FPoint(0.0f, 0.0f);
        quad.GetPosition(1, 1) = FPoint(xEnd, 0.0f);
    } else if (rect.Has("x1")) {
        auto corner = [&rect](int k) {
            const std::string n = std::to_string(k);
            return FPoint(rect.GetFloat("x" + n), rect.GetFloat("y" + n));
        };
        quad.GetPosition(0, 1) = corner(1);
        quad.GetPosition(0, 0) = corner(2);
        quad.GetPosition(1, 0) = corner(3);
        quad.GetPosition(1, 1) = corner(4);
    } else {
        return;  // the grid as it is, at the mesh's own alphas
    }
    quad.GetAlpha(0, 1) = AlphaByte(rect.GetFloatOrDef("Alpha0", 1.0f));
    quad.GetAlpha(0, 0) = AlphaByte(rect.GetFloatOrDef("Alpha1", 1.0f));
    quad.GetAlpha(1, 0) = AlphaByte(rect.GetFloatOrDef("Alpha2", 1.0f));
    quad.GetAlpha(1, 1) = AlphaByte(rect.GetFloatOrDef("Alpha3", 1.0f));
}

void SunHole::Update(float dt) {
    _frames.Update(dt, _animation.GetFramesCount());
    _driftCycle.Update(dt);
}

void SunHole::Draw() {
    if (!_animation.HasFrames() || !(_isQuad || _isTriangle)) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    const Point at = GetScreenPos();
    device.Translate(float(at.x), float(at.y), 0);
    if (_drift) device.Translate(0, _driftCycle.GetPhase(), 0);
    BlendScope additive(device, BlendMode::Add);
    UsingPointer<Texture> frame = _animation.GetFrame(_frames.GetFrame());
    if (_isQuad) {
        if (_quad == NULL) return;
        device.SetMatrixMode(1);
        _quad->SetTexture(frame);
        _quad->Draw();
        device.SetMatrixMode(0);
    } else {
        // The corners are pixels of the picture as well: the triangle shows that part of it at
        // its own size (the device takes texture coordinates of 0 to 1, so a corner beyond the
        // picture takes its edge).
        const Rect size = frame->GetRectangle();
        FPoint texture[3];
        for (int k = 0; k < 3; ++k) texture[k] = TexturePoint(_triangle[k], size);
        frame->DrawTriangle(_triangle[0], _triangle[1], _triangle[2], texture[0], texture[1], texture[2]);
    }
}
