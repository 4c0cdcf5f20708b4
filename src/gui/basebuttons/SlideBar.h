#pragma once
#include "core/math/Point.h"
#include "core/math/Rect.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/basebuttons/BaseButton.h"

class XmlElement;

// A horizontal scroll bar: a thumb drawn from "tr_line_center" (stretched) and "tr_line_side"
// (its two caps) along a track, and a knob in the thumb's middle. "set knot <n>" makes the thumb
// 5 / (n + 5) of the track long (n items beyond what shows); without knots nothing is drawn.
// A press on the track away from the thumb makes the thumb jump there; a drag moves it by the
// mouse's travel. The owner reads the fraction (0 at the left end, 1 at the right) to scroll.
// When the thumb fills the track (no travel) a press or a drag leaves the fraction as it is.
class SlideBar : public BaseButton {
public:
    static constexpr float CHANGE_TIME = 0.142857f;

    explicit SlideBar(const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    bool HitTest(int x, int y) override;
    void OnEnter() override;
    void OnLeave() override;
    void OnPress() override;
    void OnRelease() override;
    void OnMove(int x, int y) override;
    // "set knot <n>", n from 0.
    bool AcceptMessage(const std::string& message) override;

    float GetFraction() const { return _fraction; }
    // The owner scrolled by other means (arrows, the wheel, a snap): clamped to 0 .. 1.
    void SetFraction(float fraction);
    int GetThumbLength() const { return _thumbLength; }
    int GetKnotCount() const { return _knotCount; }
    // The track's left end (vertically its centre line) in the owner's frame, and its length.
    const Point& GetPosition() const { return _position; }
    int GetTrackLength() const { return _trackLength; }

private:
    // The thumb's centre relative to the track's left end.
    int ThumbCentre() const;
    // Where the knob's bottom-left corner is drawn.
    Point KnobCorner() const;
    bool IsOnKnob(const Point& p) const;

    UsingPointer<Texture> _normalTexture, _activeTexture;
    UsingPointer<Texture> _lineCenterTexture, _lineSideTexture;
    Point _position;
    int _trackLength = 0;
    int _trackHeight = 0;
    int _thumbLength = 0;
    int _knotCount = 0;
    float _fraction = 0.0f;
    bool _isDragging = false;
    Point _lastMousePos;
    Point _dragStartPos;
    float _dragStartFraction = 0.0f;
    ObjectSmartPointer<SmoothTextureChanger> _textureChanger;
};
