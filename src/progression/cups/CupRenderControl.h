#pragma once
#include "animation/effects/LayeredEffectList.h"
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/motion/FlarePosition.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "engine/textures/Texture.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"
#include "gui/layout/TimedMessages.h"

#include <memory>
#include <string>

// A picture at a point of its owner.
struct PositionedTexture {
    Point point;
    UsingPointer<Texture> texture;

    // The middle of the picture (integer halves).
    Point GetCenter() const;
};

// The cup display of a tank: promotes the tank's cup from its three indicators when the shop
// asks ("CheckForNewCup": Silver when all reach 1.0, Gold when all reach 2.0 on a Silver tank),
// plays the award (the panel's buttons slide aside, the cup fades in with a sparkle, a sample
// sounds) and then asks the scripts for the tank choice screen. At rest it shows the cup the
// tank has. After an award every press on the screen stops here until the screen is rebuilt.
//
//   <CupRenderControl variable=".tankId. Cup">
//     <position x="600" y="440"/>
//     <messageReceiver name="CupRenderElement"/>
//     <tank_1>
//       <first x="80" y="0" textureId="cup_1_silver"/>
//       <second x="80" y="0" textureId="cup_1_gold"/>
//       <firstSecond x="20" y="0" textureId="cup_1_silver"/>
//     </tank_1>
//     <children> ... the panel's buttons and captions ... </children>
//   </CupRenderControl>
//
// A "variable" without ".tankId." names the tank by its first character; such a display has no
// pictures and only passes everything on to its children.
class CupRenderControl : public FixedChildrenListControl, public MessageReceiver, public MousePosRememberer {
public:
    CupRenderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;

    const std::string& GetTank() const { return _tank; }
    bool IsAwardRunning() const { return _awardTimer != nullptr; }

private:
    void CheckForNewCup();
    void DeveloperReset();
    bool HitTest() const;
    void AddSparkle(const PositionedTexture& picture);

    std::string _tank;
    // Whether this control holds the current press.
    PressCapture _capture;
    LayeredEffectList _effects;
    PositionedTexture _first;
    PositionedTexture _second;
    PositionedTexture _firstSecond;
    std::unique_ptr<FlarePosition> _awardTimer;
    ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _cup;
    ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _shownCup;
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _indicators[3];
    TimedMessages _messages;
    bool _isTextureless = false;
    bool _isAwardStarted = false;
};
