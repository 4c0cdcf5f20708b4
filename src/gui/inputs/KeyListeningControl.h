#pragma once
#include "gui/framework/MouseTransparentControl.h"

#include <map>
#include <string>

// Keyboard shortcuts: each listed key, when it goes down and no control before this one in the
// input order has taken it, sends its message to its receiver and is taken.
//
//   <KeyListeningControl><keys>
//     <key value="VK_F5" receiver="post:lua:LoadControlTree" message="screens/Options.xml"/>
//     <key value="27" receiver="menu" message="close"/>
//   </keys></KeyListeningControl>
class KeyListeningControl : public MouseTransparentControl {
public:
    KeyListeningControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override {}
    void Update(float) override {}

    // The virtual-key code of a name of the table ("VK_BACK" ... "VK_SCROLL", 89 names); an
    // unknown name is reported and gives 0, which no key carries.
    static int VirtualKeyCode(const std::string& name);

private:
    struct Binding {
        std::string receiver;
        std::string message;
    };
    std::map<int, Binding> _map;
};
