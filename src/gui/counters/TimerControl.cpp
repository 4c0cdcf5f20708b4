/*
 * Builds the player's float variable from the attribute "variableName" with a default of 0 and
 * adds every frame's step to it through TimeAccumulator.
 */
#include "gui/counters/TimerControl.h"

#include "core/xml/ElementReader.h"

TimerControlData TimerControlData::Read(const ElementReader& reader) {
    TimerControlData data;
    data.variableName = reader.GetString("variableName");
    return data;
}

TimerControl::TimerControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _variable(new PermanentVariableOrDef<Local, float>(
                                               TimerControlData::Read(ElementReader(xe)).variableName, 0.0f)) {}

// The step is not checked here, so whatever dt the caller passes is added as it is.
void TimerControl::Update(float dt) { _time.Add(*_variable.operator->(), dt); }
