/*
 * Plays a text on timers. The constructor reads the curves and timings. Update advances either the
 * single alphaSpline timer or the first of the start, idle and finish timers that is still
 * flaring. Draw reads the positions of those same timers to choose the transform. The two modes
 * exclude each other: with alpha keys only _time is created, otherwise only the three phase
 * timers, so Update and Draw both test _time first. The pause counts down before any timer moves.
 */
#include "gui/text/DynamicTextControl.h"

#include "core/math/Math.h"
#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/text/TextControlData.h"

#include <utility>

namespace {

// A frame longer than this counts as this long.
constexpr float MAX_STEP = 0.1f;

// The curve element of the name, or nothing (a curve without keys).
ObjectWeakPointer<XmlElement> Curve(const ObjectWeakPointer<XmlElement>& xe, const char* name) {
    return xe != NULL ? xe->GetFirstChildElement(name) : ObjectWeakPointer<XmlElement>();
}

// A one-shot timer of the given life that runs from the first update.
ObjectSmartPointer<FlarePosition> Timer(float life) {
    return ObjectSmartPointer<FlarePosition>(new FlarePosition(life, true, 0.0f, 0.0f, 0.0f));
}

}  // namespace

DynamicTextControl::DynamicTextControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _showScale(Curve(xe, "showScaleSpline")),
      _hideScale(Curve(xe, "hideScaleSpline")), _showAngle(Curve(xe, "showAngleSpline")),
      _hideAngle(Curve(xe, "hideAngleSpline")), _moveIn(Curve(xe, "moveIn")), _alpha(Curve(xe, "alphaSpline")) {
    const ElementReader reader(xe);
    // The mode is passed to Read, and the branch below uses only data.time with alpha keys and
    // only start, idle and finish without them.
    DynamicTextControlData data = DynamicTextControlData::Read(reader, _alpha.HasKeys());
    _pause = data.pause;
    _fontName = data.fontName;
    _lineTexts = std::move(data.lineTexts);
    if (_alpha.HasKeys()) {
        _time = Timer(data.time);
    } else {
        _start = Timer(data.start);
        _idle = Timer(data.idle);
        _finish = Timer(data.finish);
    }
    // An unknown font is reported here, with where it is named, and the control draws nothing.
    const ElementReader div = reader.FindChild("div");
    // The context lives to the end of the constructor, so a fault raised while the font height is
    // looked up carries the div's location and the font name.
    ReportContext where([&] { return div.DescribeLocation("attribute \"fontName\" = \"" + _fontName + "\""); });
    // Without a div the height stays 0: every line draws at the same point, and DrawTurned's pivot
    // offset is 0.
    if (div) _fontHeight = Render::device.GetFontHeight(_fontName);
}

void DynamicTextControl::Update(float dt) {
    // Example: a 0.25 s hitch advances the timers by only 0.1 s.
    dt = dt < MAX_STEP ? dt : MAX_STEP;
    if (_pause > 0) {
        _pause -= dt;
        // Once _pause reaches 0 or below, the next frame goes on to the timers; the overshoot of
        // this frame is not carried over.
        ComingChanges::Announce(_pause);
        return;
    }
    if (_time != NULL) {
        _time->Update(dt);
        return;
    }
    // One phase per frame: a phase that ends now leaves the rest of the frame unused.
    for (FlarePosition* phase : {_start.operator->(), _idle.operator->(), _finish.operator->()}) {
        if (phase != nullptr && phase->IsFlaring()) {
            phase->Update(dt);
            return;
        }
    }
}

void DynamicTextControl::Draw() {
    RenderDevice& device = Render::device;
    // An unknown font was reported when the control was built.
    if (_lineTexts.empty() || !device.DoesFontExist(_fontName)) return;
    const Point p = GetScreenPos();
    MatrixScope matrix(device);
    // Example: with a font height of 20 the pen starts 30 pixels up from the position, since
    // round(1.5 × 20) = 30.
    device.Translate(float(p.x), float(p.y - Math::round(1.5f * float(_fontHeight))), 0);
    device.SetCurrentFont(_fontName);
    if (_time != NULL) {
        const float t = _time->GetPosition();
        // The alpha curve may leave 0..1, so it is clamped; the show scale is read at the same
        // time t.
        AlphaScope alpha(device, Math::clamp(0.0f, 1.0f, _alpha.GetValue(t)));
        device.ScaleUniform(_showScale.GetValue(t));
        DrawLines();
    } else if (_start->IsFlaring()) {
        const float t = _start->GetPosition();
        AlphaScope alpha(device, t);
        const FPoint move = _moveIn.GetValue(t);
        device.Translate(move.GetX(), move.GetY(), 0);
        DrawTurned(_showScale.GetValue(t), _showAngle.GetValue(t));
    } else if (_idle->IsFlaring()) {
        // The idle phase draws at full alpha with no scale or turn.
        DrawLines();
    } else if (_finish->IsFlaring()) {
        const float t = _finish->GetPosition();
        AlphaScope alpha(device, 1 - t);
        DrawTurned(_hideScale.GetValue(t), _hideAngle.GetValue(t));
    }
}

void DynamicTextControl::DrawTurned(float s, float angle) {
    RenderDevice& device = Render::device;
    // Draw returns on an empty list, so size() - 1 never wraps. Example: 3 lines at height 20 and
    // scale 1 give m = 2 × 20 × 1 × 0.5 = 20. The lines sit at y = 0, -20 and -40, so the pivot at
    // y = -m is their middle.
    const float m = float(_lineTexts.size() - 1) * float(_fontHeight) * s * 0.5f;
    device.Translate(0, -m, 0);
    device.Rotate(Vector3(0, 0, 1), angle);
    device.Translate(0, m, 0);
    device.ScaleUniform(s);
    DrawLines();
}

void DynamicTextControl::DrawLines() {
    // Line i is printed at y = -i × font height. Align code 2 centres each line on its point.
    for (size_t i = 0; i < _lineTexts.size(); ++i)
        Render::device.PrintString(FPoint(0.0f, -float(i) * float(_fontHeight)), _lineTexts[i], 1.0f, 2, true);
}
