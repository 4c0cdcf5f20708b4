/*
 * Reads the caustics' measures, builds two textured meshes on the animation's first frame,
 * advances their frame clocks and scroll cycles, and draws each band as a cross-fade of two
 * frames. The constructor fixes each mesh's geometry and the alphas of its far edge. DrawBand
 * rewrites only the alphas of the lit row on each draw. Update must run every frame for the fade
 * weight and the scroll to move. Without frames, both meshes stay null and both draw passes return
 * at once.
 */
#include "aquarium/decorations/CausticsLight.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

CausticsData CausticsData::Read(const ElementReader& caustica) {
    CausticsData data;
    const ElementReader bottom = caustica.GetChild("causticBottom");
    data.bottomWidth = bottom.GetSize("widthBottom");
    data.bottomHeight = bottom.GetFloat("height");
    // The lights are read as int and narrowed to a byte.
    data.bottomLight = static_cast<unsigned char>(bottom.GetInt("light"));
    const ElementReader top = caustica.GetChild("causticTop");
    data.topOffset = ReadCoordinate(top, "offset");
    data.topWidthTop = top.GetSize("widthTop");
    data.topWidthBottom = top.GetSize("widthBottom");
    data.topHeight = top.GetFloat("height");
    data.topLight = static_cast<unsigned char>(top.GetInt("light"));
    return data;
}

CausticsLight::CausticsLight(const ElementReader& caustica)
    : _animation(caustica.GetChild("animation")), _data(CausticsData::Read(caustica)) {
    // Leaves both meshes null, which DrawFirstPass and DrawSecondPass check before drawing.
    if (!_animation.HasFrames()) return;

    _bottomMesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(_animation.GetFrame(0), 1, 1, 3.0f, 1.0f));
    TextureMesh& bottom = *_bottomMesh.operator->();
    // The row at y 0 is bottomWidth wide and centred on the 800-wide screen, and the row at
    // bottomHeight spans all 800. For example, a width of 400 gives x 200 to 600.
    bottom.GetPosition(0, 0) = FPoint(float((800 - _data.bottomWidth) / 2), 0.0f);
    bottom.GetPosition(1, 0) = FPoint(float((800 + _data.bottomWidth) / 2), 0.0f);
    bottom.GetPosition(0, 1) = FPoint(0.0f, _data.bottomHeight);
    bottom.GetPosition(1, 1) = FPoint(800.0f, _data.bottomHeight);
    // Only row 0 is lit later by DrawBand, so row 1 stays dark.
    bottom.GetAlpha(0, 1) = 0;
    bottom.GetAlpha(1, 1) = 0;

    UsingPointer<Texture> first = _animation.GetFrame(0);
    _topMesh = ObjectSmartPointer<TextureMesh>(new TextureMesh(first, 3, 1, 2.0f, 1.0f));
    TextureMesh& top = *_topMesh.operator->();
    // Each grid point's x, as a share of the frame's width, is spread over topWidthTop at y 600
    // and over topWidthBottom at 600 − topHeight, shifted by half the difference. With widthTop
    // 600, widthBottom 400, offset 100 and a 200-wide frame, gx 0 lands at 100 and 200, and gx 200
    // at 700 and 600.
    const float width = float(first->GetRectangle().width);
    const float half = float(_data.topWidthTop - _data.topWidthBottom) * 0.5f;
    for (int i = 0; i <= 3; ++i) {
        const float gx = top.GetGridPoint(i, 0).GetX();
        top.GetPosition(i, 1) = FPoint(float(_data.topWidthTop) * gx / width + float(_data.topOffset), 600.0f);
        top.GetPosition(i, 0) =
            FPoint(float(_data.topWidthBottom) * gx / width + float(_data.topOffset) + half, 600 - _data.topHeight);
        // Every alpha starts at 0. DrawBand later lights only points 1 and 2 of row 1, so the ends
        // of the lit edge stay dark.
        top.GetAlpha(i, 0) = 0;
        top.GetAlpha(i, 1) = 0;
    }
}

void CausticsLight::Update(float dt) {
    // Both steppers wrap at the same count. The two scroll cycles run independently.
    const int count = _animation.GetFramesCount();
    _bottom.Update(dt, count);
    _top.Update(dt, count);
    _topScroll.Update(dt);
    _bottomScroll.Update(dt);
}

void CausticsLight::DrawFirstPass() {
    if (_topMesh == NULL) return;
    // The phase is negated so the top band scrolls the other way from the bottom one.
    DrawBand(*_topMesh.operator->(), _top, _data.topLight, -_topScroll.GetPhase(), 1, 2, 1);
}

void CausticsLight::DrawSecondPass() {
    if (_bottomMesh == NULL) return;
    DrawBand(*_bottomMesh.operator->(), _bottom, _data.bottomLight, _bottomScroll.GetPhase(), 0, 1, 0);
}

void CausticsLight::DrawBand(
    TextureMesh& mesh, const FrameStepper& frames, unsigned char light, float scroll, int i0, int i1, int row) {
    RenderDevice& device = Render::device;
    BlendScope additive(device, BlendMode::Add);
    const float t = frames.GetProgress();
    // The texture matrix is selected before the scope opens, so the scroll and its undo both apply
    // to it, and the model matrix is selected again only after the scope has closed.
    device.SetMatrixMode(1);
    {
        MatrixScope texture(device);
        device.Translate(0, scroll, 0);
        // With light 200 and t 0.25, this gives outgoing 150 and incoming 50. Truncation keeps the
        // sum at or below light, so the additive overlap never outshines it.
        const unsigned char outgoing = static_cast<unsigned char>(int(light * (1.0f - t)));
        const unsigned char incoming = static_cast<unsigned char>(int(light * t));
        mesh.SetTexture(_animation.GetFrame(frames.GetFrame()));
        mesh.GetAlpha(i0, row) = outgoing;
        mesh.GetAlpha(i1, row) = outgoing;
        mesh.Draw();
        // GetFrame wraps the index, so after the last frame the next one is frame 0.
        mesh.SetTexture(_animation.GetFrame(frames.GetFrame() + 1));
        mesh.GetAlpha(i0, row) = incoming;
        mesh.GetAlpha(i1, row) = incoming;
        mesh.Draw();
    }
    device.SetMatrixMode(0);
}
