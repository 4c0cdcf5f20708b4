#pragma once
#include "animation/effects/ParticleEffectHolder.h"
#include "core/math/Color.h"
#include "core/math/CyclicFloat.h"
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "engine/textures/Texture.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/layout/TimedMessages.h"

#include <memory>
#include <string>

class ElementReader;

// What a ProgressBarControl element says.
struct ProgressBarControlData {
    float startTime = 0.0f;
    Point megaPos;
    Point indPos;
    std::string backgroundId, fillingId, fillingStartId, fillingEndId, megaIndId, verticalLineId;
    // With ".tankId." already replaced by the current tank.
    std::string indicatorVariable;
    std::string cupVariable;
    Color flashColor;
    float flashPeriod = 1.0f;
    float flashMaxAlpha = 1.0f;
    float speed = 1.0f;
    int startOffset = 0;
    int flashOffset = 0;
    std::string effectName;
    Point effectPos;

    static ProgressBarControlData Read(const ElementReader& reader);
};

// One tank indicator (fish, beauty or comfort, 0 to 2) as a horizontal bar of 194 units. The bar
// shows the Silver stage (0..1) until its cup text says otherwise, then the Gold stage (1..2). It
// grows to every new value at its speed, previews the gain of the shop item under the pointer
// as a pulsing strip ("hint value add"), starts again on the Gold scale after a Silver award
// ("overcup"), marks a full bar with a label, a sample and a particle effect, and shows the mega
// mark once the tank has a cup.
//
//   <ProgressBarControl startTime="0.5">
//     <position x="20" y="560"/>
//     <messageReceiver name="FishIndicator"/>
//     <megaPos x="200" y="0"/>
//     <indPos x="4" y="4"/>
//     <textures backgroundId="bar_back" fillingId="bar_fill" fillingStart="bar_fill_start"
//               fillingEnd="bar_fill_end" megaInd="mega_ind"/>
//     <variables ind=".tankId. FishIndicator" cup=".tankId. Cup"/>
//     <flash color="#FFFFFF" period="1" maxAlpha="0.6"/>
//     <change speed="100"/>
//     <verticalLine textureId="bar_line" startOffset="4" flashOffset="2"/>   optional
//     <effect name="bar_full" x="100" y="10"/>                               optional
//   </ProgressBarControl>
class ProgressBarControl : public Control, public MessageReceiver, public MousePosRememberer {
public:
    static constexpr int FULL_LENGTH = 194;

    ProgressBarControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;

    // The length in units a value shows at, on the bar's current scale.
    int Length(float value) const;
    const std::string& GetCupText() const { return _cupText; }
    // The particle effects the bar has started that still run.
    std::size_t GetEffectCount() const { return _effects.GetEffectCount(); }

private:
    ProgressBarControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe,
        const ProgressBarControlData& data);

    float Clamp(float value) const;
    void StartFill(float life, bool once);
    void DrawFilling(int length);
    void DrawMegaMark();
    void FireEffect();

    std::string _cupText;
    UsingPointer<Texture> _background;
    UsingPointer<Texture> _fillingStart;
    UsingPointer<Texture> _filling;
    UsingPointer<Texture> _fillingEnd;
    UsingPointer<Texture> _megaInd;
    UsingPointer<Texture> _fullLabel;
    UsingPointer<Texture> _verticalLine;
    Point _megaPos;
    Point _indPos;
    Point _effectPos;
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _indicator;

    Color _flashColor;
    float _flashPeriod;
    float _flashMaxAlpha;
    CyclicFloat _phase{1.0f};

    float _speed;
    float _a = 0.0f;  // preview target
    float _b = 0.0f;  // preview start
    float _t = 0.0f;  // the indicator value last seen
    float _s = 0.0f;  // animation start
    float _static = 0.0f;
    float _flash = 0.0f;
    int _state = 2;
    std::unique_ptr<FlarePosition> _fillTimer;
    std::unique_ptr<FlarePosition> _megaTimer;

    float _startTime;
    float _effectTimer = -1.0f;
    float _fullLabelTimer = 0.0f;
    bool _isFull = false;

    int _startOffset;
    int _flashOffset;
    std::string _effectName;
    ParticleEffectHolder _effects;
    TimedMessages _messages;
};
