#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/ReadVariable.h"
#include "gui/framework/FixedChildrenListControl.h"

#include <string>

class ElementReader;

// What an IfControl element says: its attribute "variable", "global:" or "local:" and the name
// of a bool variable, and "default" (false when absent).
struct IfControlData {
    bool isGlobal = false;
    std::string name;
    bool defaultValue = false;
    // False (reported) when "variable" has neither prefix: nothing is built then.
    bool isValid = false;

    static IfControlData Read(const ElementReader& reader);
};

// Children that are shown, updated and reached by the mouse only while a bool variable is
// true; a change made anywhere shows in the next frame. The children are built once and kept
// while hidden.
class IfControl : public FixedChildrenListControl {
public:
    IfControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

private:
    IfControl(
        const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe, const IfControlData& data);
    bool IsShown();

    ObjectSmartPointer<ReadVariable<bool>> _variable;
};
