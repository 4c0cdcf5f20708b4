#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "gui/framework/Control.h"

#include <string>
#include <vector>

// Lets a developer (the setting "dev") slow the game's clock down with Pause and speed it up
// with Scroll Lock, cycling through a list of scales whose first is 1: Pause steps through the
// scales up to 1, Scroll Lock through those from 1 up, and both come back to the first after their
// last. The scale goes to "temp:Time scale", which the frame loop multiplies into every dt; a
// scale other than the first is printed right-aligned at the control's position.
//
//   <TimeScaleControl><font name="arial"/><scales a="1" b="0.5" c="0.25" d="2" e="4"/></TimeScaleControl>
class TimeScaleControl : public Control {
public:
    TimeScaleControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float) override {}

    int GetIndex() const { return _index; }

private:
    // From the current scale to the next one that slowDown (at most 1) or the other (at least 1)
    // keeps; the first scale always stops the walk.
    void Advance(bool slowDown);

    ObjectSmartPointer<PermanentVariableOrDef<Global, float>> _timeScale;
    int _index = 0;
    std::string _fontName;
    std::vector<std::string> _scales;
    std::vector<float> _values;
};
