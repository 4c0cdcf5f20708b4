#pragma once
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"
#include "gui/framework/MouseTransparentControl.h"
#include "hiddenobject/loading/ArrowSectorGauge.h"

#include <string>
#include <vector>

// The screen shown while a hidden-object level loads. It opens (a wobbling picture fades in from
// its middle out, behind a mask that shrinks away), posts "Load level start" to the scripts'
// "ISpyFunc", and waits while the dial's arrow and the rising bubbles follow the player's
// progress variable; on "animate" it closes (the picture ripples, the gauge sinks, the bubbles
// rise, the mask comes back), posts "Load level done" and draws nothing more.
//
//   <LevelLoadingControl>
//     <messageReceiver name="LevelLoading"/>
//     <progress textureId="dial" x="330" y="200">
//       <arrow textureId="arrow" x="70" y="70" pivotX="6" pivotY="6" startAngle="-120"
//              endAngle="120" variable="Load level progress"/>
//       <sector textureId="sector" x="0" y="0"/>
//     </progress>
//     <background rows="8" cols="8" textureId="back" firstStageTime="0.5" timeIn="1"/>
//     <maska textureId="mask" maskId="mask2" x="400" y="300"/>
//     <bubbles textureId="bubble" xAmplitude="6" ySpeed="40"> <pos x="300" y="100" size="12"/> ... </bubbles>
//     <text x="400" y="120" textResource="LoadingLevel" font="name_of_level"/>
//   </LevelLoadingControl>
class LevelLoadingControl : public MouseTransparentControl, public MessageReceiver {
public:
    enum State { OPENING = 0, WAITING = 1, CLOSING = 2, FINISHED = 3 };

    // More would only cost frames; a file that asks for more is reported and cut.
    static constexpr size_t kMaxBubbles = 256;

    LevelLoadingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    // "animate" closes the screen; anything else is ignored.
    void AcceptMessage(std::string message) override;

    int GetState() const { return _state; }
    float GetStageTimer() const { return _stageTimer; }
    const ArrowSectorGauge& GetGauge() const { return _gauge; }
    // The bubbles drawn for the progress now: the last ones of the list.
    size_t GetFirstShownBubble() const;
    size_t GetBubbleCount() const { return _bubbles.size(); }

private:
    struct Bubble {
        FPoint position;
        float baseX;
        float phase;
        float speed;
        float size;
    };

    void SetNodeAlphas(float k);
    FPoint Center() const;
    void DrawMask(float p);

    int _state = OPENING;
    ArrowSectorGauge _gauge;
    ObjectSmartPointer<TextureMesh> _background;
    std::vector<float> _phases;
    float _firstStageTime = 0.0f;
    float _timeIn = 0.0f;
    float _stageTimer = 0.0f;
    UsingPointer<Texture> _mask;
    UsingPointer<Texture> _secondMask;
    Point _maskPosition;
    float _maskFactor = 0.0f;
    UsingPointer<Texture> _bubble;
    float _xAmplitude = 0.0f;
    float _ySpeed = 0.0f;
    std::vector<Bubble> _bubbles;
    Point _textPosition;
    std::string _text;
    std::string _font;
};
