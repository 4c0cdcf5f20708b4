#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/TextureMesh.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"
#include "progression/money/MoneyCounter.h"
#include "progression/money/MoneyDisplayData.h"

#include <string>

// A panel picture with a fixed caption and the player's counting money text (the money panel of
// the tank screen). Built, it widens its picture where a text would overrun its room: the mesh's
// columns right of the text's point move right and the panel moves left by as much, so its right
// edge stays put. A click while the global "dev" is on tells the script
// ("lua:MainScreenAndShopFunc"); in play a click only keeps the press from what lies behind.
//
//   <StretchPanelControl>
//     <position x="300" y="480"/>
//     <text x="12" y="20" beforeX="70" font="arial" id="MoneyCaption" align="left"/>
//     <invisibleText x="120" y="20" beforeX="150">
//       <options variableName="Money" oldValueStoreTo="Money shown on tank" font="money23"/>
//       <CountingFlare flareLife="1" flareOnce="true" minFlarePause="0" maxFlarePause="0" beforeFirstFlare="0.5"/>
//     </invisibleText>
//     <texture textureId="money_panel"/>
//     <children> ... </children>                              drawn over the panel
//   </StretchPanelControl>
class StretchPanelControl : public FixedChildrenListControl, public MousePosRememberer {
public:
    // The counting money text inside the panel.
    struct Money {
        explicit Money(const StretchPanelData& data);

        int beforeX;
        Point point;
        MoneyCounter counter;
    };

    StretchPanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    Money& GetMoney() { return _money; }
    TextureMesh& GetMesh() { return _mesh; }

private:
    // Moves every mesh column whose bottom node lies right of splitX, and all columns after it,
    // right by amount.
    void StretchMesh(int splitX, int amount);
    // The panel's own picture (not the stretched mesh) is opaque under the remembered mouse.
    bool HitTest();

    StretchPanelData _data;
    std::string _caption;
    Money _money;
    UsingPointer<Texture> _texture;
    TextureMesh _mesh;
    PressCapture _press;
};
