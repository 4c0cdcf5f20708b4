#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "engine/textures/SmoothTextureChanger.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>

// The lid of the hint vessel: "open" swings it up a quarter turn about its pivot (0.8 s), holds
// it open (3 s) and shuts it again (0.8 s), with bubbles and a creak as it opens. An "open" while
// it shuts turns it back up from where it is; one while it is held starts the hold over.
// "set texture to active" / "set texture to normal" cross-fade to its lit or plain picture.
//
//   <HintVesselCoverControl>
//     <position x="700" y="110"/>
//     <messageReceiver name="HintVesselCoverControl"/>
//     <RotatePoint x="8" y="10"/>
//     <BubblesPos x="740" y="120"/>
//   </HintVesselCoverControl>
class HintVesselCoverControl : public MouseTransparentControl, public MessageReceiver {
public:
    enum State { SHUT = 0, OPENING = 1, HELD = 2, SHUTTING = 3 };

    HintVesselCoverControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

    int GetState() const { return _state; }
    // How far open, 0 shut to 1 open, before easing.
    float GetOpenness() const;
    // The lid's turn in degrees: 0 shut, -90 open (clockwise), eased at both ends.
    float GetAngle() const;

private:
    ObjectSmartPointer<Texture> _activeTexture;
    ObjectSmartPointer<Texture> _normalTexture;
    ObjectSmartPointer<SmoothTextureChanger> _changer;
    Point _rotatePoint;
    Point _bubblesPos;
    float _openTime = 0.8f;
    float _holdTime = 3.0f;
    ParticleEffectWrapperList _effects;
    int _state = SHUT;
    float _openProgress = 0.0f;
    float _holdProgress = 0.0f;
    float _closeProgress = 0.0f;
};
