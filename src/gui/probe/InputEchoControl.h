#pragma once
#include "gui/framework/SafeControl.h"

// A rectangle that writes what it gets to the log: its presses, releases, wheel steps, right
// presses and keys, each with the logical mouse position. The game registers it only under the
// test switch, for the end-to-end run to see that input reaches a control through the real
// window: <InputEchoControl><position x="" y=""/><size width="" height=""/></InputEchoControl>.
class InputEchoControl : public SafeControl {
public:
    InputEchoControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    bool HitTest() override;
    bool OnPress() override;
    void OnRelease() override;
    void OnWheel(int direction) override;
    void OnRightButtonDown() override;
    bool OnKeyDown(int keyCode) override;

private:
    void Echo(const std::string& what);

    int _width = 0;
    int _height = 0;
};
