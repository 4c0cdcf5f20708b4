#pragma once
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "gui/framework/MouseTransparentControl.h"

#include <vector>

// A row of pictures beside a cup that light one after another, one every stateChangeTime, then
// all go dark together and the round starts again; only while the panel stands at its active
// screen position (it may slide in and out with its panel): away from it, the row is dark.
//
//   <CupAnimationControl stateChangeTime="0.4">
//     <position x="10" y="10"/>
//     <activeScreenPos x="10" y="10"/>
//     <frame x="0" y="0" normalTextureId="star_off" activeTextureId="star_on" textureChangeTime="0.2"/>
//     ...
//   </CupAnimationControl>
class CupAnimationControl : public MouseTransparentControl {
public:
    CupAnimationControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;

    // How many frames are lit.
    int GetState() const { return _state; }

private:
    struct Frame {
        Point point;
        ObjectSmartPointer<Texture> normal;
        ObjectSmartPointer<Texture> active;
        ObjectSmartPointer<SmoothTextureChanger> changer;
    };

    void AllToNormal();

    std::vector<Frame> _frames;
    float _stateChangeTime = 1.0f;
    Point _activeScreenPos;
    float _timer = 0.0f;
    int _state = 0;
};
