#pragma once
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/basebuttons/BaseButton.h"
#include "gui/basebuttons/BaseButtonData.h"

#include <string>

class XmlElement;

// A knob that slides out by its slide vector over 0.2 s while it is held with the mouse over it,
// and back in 0.2 s otherwise. A press shows the normal picture (the knob itself moves); the
// messages and samples are a Button's. The hit test is made where the knob rests.
class SlideButton : public BaseButton {
public:
    static constexpr float CHANGE_TIME = 0.142857f;
    static constexpr float SLIDE_DURATION = 0.2f;

    explicit SlideButton(const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    bool HitTest(int x, int y) override;
    void OnEnter() override;
    void OnLeave() override;
    void OnPress() override;
    void OnRelease() override;

    // How far the knob is drawn from where it rests.
    FPoint GetSlideOffset() const;

private:
    void ChangeTo(const UsingPointer<Texture>& texture);

    UsingPointer<Texture> _normalTexture, _activeTexture;
    Point _position;
    bool _isOver = false;
    bool _isDown = false;
    ObjectSmartPointer<SmoothTextureChanger> _textureChanger;
    // The receiver, its messages and the sounds, as the element gives them.
    PushWidgetData _widget;
    FPoint _slideVector;
    float _slideDuration = SLIDE_DURATION;
    float _slideTime = SLIDE_DURATION;
};
