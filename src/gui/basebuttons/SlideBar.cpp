/*
 * Builds a horizontal scroll bar. Its state is a fraction from 0 to 1 plus a thumb length set by
 * the "set knot" message. ThumbCentre turns the two into a pixel position, and drawing, the knob
 * hit test and the press jump all start from it. OnPress and OnRelease use the last clamped
 * position stored by OnMove, so a move must come first. A drag adds the mouse's travel since the
 * press, divided by the thumb's possible travel, to the fraction held at the press.
 */
#include "gui/basebuttons/SlideBar.h"

#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/math/Math.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/FloatRect.h"
#include "engine/resources/ResourceManager.h"
#include "gui/basebuttons/BaseButtonData.h"
#include "gui/pictures/PictureLookup.h"

namespace {

// The thumb's pictures have fixed names.
ObjectSmartPointer<Texture> FixedTexture(const ElementReader& reader, const char* name) {
    // The scoped ReportContext carries a description of this picture and the element's location
    // while the lookup runs.
    ReportContext where(
        [&] { return reader.DescribeLocation(std::string("the slide bar's picture \"") + name + "\""); });
    return resourceManager.GetTexture(name);
}

}  // namespace

SlideBar::SlideBar(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    const SlideBarData data = SlideBarData::Read(reader);
    _normalTexture = LookUpTexture(reader, "normal", data.normal);
    _activeTexture = LookUpTexture(reader, "active", data.active);
    // The thumb's two pictures come from the resource manager by name, not from the element.
    _lineCenterTexture = FixedTexture(reader, "tr_line_center");
    _lineSideTexture = FixedTexture(reader, "tr_line_side");
    _position = data.position;
    _trackLength = data.length;
    _trackHeight = data.height;
    _textureChanger =
        ObjectSmartPointer<SmoothTextureChanger>(new SmoothTextureChanger(PointerTo(_normalTexture), CHANGE_TIME));
}

int SlideBar::ThumbCentre() const {
    // The centre runs from half a thumb at fraction 0 to the track length less half a thumb at 1.
    // With track 200, thumb 50 and fraction 0.5, this gives round(150 × 0.5) + 25 = 100.
    return Math::round(float(_trackLength - _thumbLength) * _fraction) + _thumbLength / 2;
}

Point SlideBar::KnobCorner() const {
    // Without a normal picture the knob has zero size and sits on the thumb's centre point.
    const Rect knob = _normalTexture != NULL ? _normalTexture->GetRectangle() : Rect();
    // The knob is centred horizontally on the thumb's centre and vertically on the track's centre
    // line.
    return Point(_position.x + ThumbCentre() - knob.width / 2, _position.y - knob.height / 2);
}

bool SlideBar::IsOnKnob(const Point& p) const { return IsOpaqueAt(_normalTexture, p, KnobCorner()); }

bool SlideBar::AcceptMessage(const std::string& message) {
    std::string value = message;
    if (!String::IsHeadCut(value, "set knot ")) return false;
    const int n = Int::Parse(value);
    // A negative count would make the thumb longer than the track, or divide by zero.
    if (!CHECK(n >= 0)) return true;
    _knotCount = n;
    // n = 0 gives the whole track and n = 5 gives half of it. A track of 200 with n = 15 gives
    // round(1000 / 20) = 50.
    _thumbLength = Math::round(5.0f * float(_trackLength) / float(n + 5));
    return true;
}

void SlideBar::Draw() {
    // The knob is skipped too, so a bar without knots is invisible, though its track still
    // hit-tests.
    if (_knotCount <= 0) return;
    const int c = ThumbCentre();
    // An odd thumb length loses a pixel to the halving: 51 draws from c - 25 to c + 25.
    const int halfThumb = _thumbLength / 2;
    const int left = _position.x + c - halfThumb;
    const int right = _position.x + c + halfThumb;
    if (_lineCenterTexture != NULL) {
        const float h = float(_lineCenterTexture->GetRectangle().height);
        // The centre piece is stretched over the thumb's whole span, centred on the track's line.
        _lineCenterTexture->DrawFloatRect(
            FloatRect(float(left), float(right), float(_position.y) - h / 2.0f, float(_position.y) + h / 2.0f),
            FloatRect::Whole());
    }
    if (_lineSideTexture != NULL) {
        const int bottom = _position.y - _lineSideTexture->GetRectangle().height / 2;
        // The left cap sits one pixel left of the thumb, and the right cap starts at its right
        // end.
        _lineSideTexture->Draw(Point(left - 1, bottom));
        _lineSideTexture->Draw(Point(right, bottom));
    }
    const Point knob = KnobCorner();
    _textureChanger->Draw(knob.x, knob.y);
}

void SlideBar::Update(float dt) { _textureChanger->Update(dt); }

bool SlideBar::HitTest(int x, int y) {
    // The track is _trackHeight tall and centred on _position.y. The knob may stick out of it and
    // still hits.
    const Rect track(_position.x, _position.y - _trackHeight / 2, _trackLength, _trackHeight);
    return track.Contains(x, y) || IsOnKnob(Point(x, y));
}

void SlideBar::OnMove(int x, int y) {
    // The x position is clamped to the track's ends and stored clamped, so the next press reads
    // the clamped value.
    const int clampedX = Math::max(_position.x, Math::min(x, _position.x + _trackLength));
    const int travel = _trackLength - _thumbLength;
    // Without travel the thumb cannot move (and the division has no value).
    if (_isDragging && travel != 0)
        _fraction = Math::clamp(0.0f, 1.0f, float(clampedX - _dragStartPos.x) / float(travel) + _dragStartFraction);
    _lastMousePos = Point(clampedX, y);
}

void SlideBar::OnPress() {
    _isDragging = true;
    const int c = ThumbCentre();
    const int halfThumb = _thumbLength / 2;
    const Rect thumb(_position.x + c - halfThumb, _position.y - _trackHeight / 2, _thumbLength, _trackHeight);
    const Rect track(_position.x, _position.y - _trackHeight / 2, _trackLength, _trackHeight);
    const Point& m = _lastMousePos;
    const int travel = _trackLength - _thumbLength;
    // The thumb jumps only on a track press away from both the knob and the thumb. A press on
    // either of them only starts a drag.
    if (!IsOnKnob(m) && !thumb.Contains(m.x, m.y) && track.Contains(m.x, m.y) && travel != 0) {
        // The jump centres the thumb on the mouse. With the track at x 0, travel 150, thumb 50 and
        // mouse at 100, the fraction is (100 - 25) / 150 = 0.5, and the centre becomes 100.
        const float jump = float(m.x - halfThumb - _position.x) / float(travel);
        _fraction = Math::clamp(0.0f, 1.0f, jump);
    }
    // A drag goes on from where the thumb now is.
    _dragStartFraction = _fraction;
    _dragStartPos = _lastMousePos;
}

void SlideBar::OnEnter() { _textureChanger->ChangeTexture(PointerTo(_activeTexture)); }

void SlideBar::OnLeave() {
    // During a drag the knob stays lit after the pointer leaves. OnRelease darkens it if the
    // pointer is then off the knob.
    if (!_isDragging) _textureChanger->ChangeTexture(PointerTo(_normalTexture));
}

void SlideBar::OnRelease() {
    _isDragging = false;
    if (!IsOnKnob(_lastMousePos)) _textureChanger->ChangeTexture(PointerTo(_normalTexture));
}

void SlideBar::SetFraction(float fraction) { _fraction = Math::clamp(0.0f, 1.0f, fraction); }
