#include "gui/counters/TimerControl.h"

#include "core/xml/XmlElement.h"

namespace {

std::string VariableName(const ObjectWeakPointer<XmlElement>& xe) {
    ASSERT(xe != NULL);
    return xe != NULL ? xe->GetStringAttribute("variableName") : std::string();
}

}  // namespace

TimerControl::TimerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe),
      _variable(new PermanentVariableOrDef<Local, float>(VariableName(xe), 0.0f)) {}

void TimerControl::Update(float dt) { _time.Add(*_variable.operator->(), dt); }
