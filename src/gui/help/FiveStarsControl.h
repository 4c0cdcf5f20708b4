#pragma once
#include "core/math/Point.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

// A row of five stars centred on the control's position, 25 units apart, the first
// "enabledStarsAmount" (1 to 5, required) lit: the pictures "hint_star_enabled" and
// "hint_star_disabled", taken by those names. An amount out of range is reported (0 then lights
// none, 6 all five).
class FiveStarsControl : public MouseTransparentControl {
public:
    FiveStarsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float) override {}

private:
    int _enabledStarsAmount = 1;
    UsingPointer<Texture> _enabled;
    UsingPointer<Texture> _disabled;
    const int _starInterval = 25;
    Point _starOffset;
};
