#pragma once
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"

#include <string>
#include <vector>

class ElementReader;

// A small panel of captions and icons bound to the player's variables, of which a script shows
// one of two subsets ("Silver only" or "Both"). An item shows its variable's value in its font,
// or its picture while that value is nothing ("", "0" or "x0"). Nothing shows until the first
// of those messages.
//
//   <GamePanelControl>
//     <position x="600" y="500"/>
//     <messageReceiver name="GamePanel"/>
//     <items>
//       <item x="20" y="10" variable="Money" type="int" font="arial" textureId="coin"/>   index 0
//       <item x="60" y="10" textureId="star"/>                                          index 1
//     </items>
//     <modes silverOnly="0" both="0,1"/>
//   </GamePanelControl>
class GamePanelControl : public MouseTransparentControl, public MessageReceiver {
public:
    GamePanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;
    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

    struct Item {
        std::string text;
        ObjectSmartPointer<PermanentVariableOrDef<Local, int>> intVariable;
        ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> stringVariable;
        std::string font;
        Point point;
        Point effectOffset;
        UsingPointer<Texture> texture;
        bool visible = false;
    };
    const std::vector<Item>& GetItems() const { return _items; }

private:
    void Show(const std::string& indices);

    std::vector<Item> _items;
    std::string _silverOnly;
    std::string _both;
};
