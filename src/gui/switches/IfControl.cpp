/*
 * Reads an IfControl element's variable reference into IfControlData, then builds a persistent
 * bool variable of the chosen scope. Every event, draw and update of the children is gated on that
 * variable's current value. Read strips the "global:" or "local:" prefix. An invalid reference
 * makes the constructor hand the base an empty element and leave _variable null, so IsShown is
 * then always false.
 */
#include "gui/switches/IfControl.h"

#include "core/convert/String.h"
#include "core/report/ReportError.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"

IfControlData IfControlData::Read(const ElementReader& reader) {
    IfControlData data;
    std::string variable = reader.GetString("variable");
    data.defaultValue = reader.GetBoolOrDef("default", false);
    // E.g. "global:sound on" sets isGlobal and leaves the name "sound on"; "local:x" leaves
    // isGlobal false and the name "x".
    if (String::IsHeadCut(variable, "global:")) {
        data.isGlobal = true;
    } else if (!String::IsHeadCut(variable, "local:")) {
        // Only a present attribute without either prefix is reported here.
        if (reader.Has("variable")) reader.ReportFault("variable", "false");
        return data;
    }
    data.name = variable;
    data.isValid = true;
    return data;
}

// Delegates so the data is read before the base is built, because the element passed to the base
// depends on it.
IfControl::IfControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : IfControl(parent, xe, IfControlData::Read(ElementReader(xe))) {}

// Without a variable the children are not built at all: the base gets an empty element in place
// of this one (it lives until the base is built).
IfControl::IfControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe, const IfControlData& data)
    : FixedChildrenListControl(parent,
          data.isValid ? xe
                       : ObjectWeakPointer<XmlElement>(ObjectSmartPointer<XmlElement>(new XmlElement("IfControl")))) {
    if (!data.isValid) return;
    ReadVariable<bool>* variable = nullptr;
    if (data.isGlobal) {
        variable = new PermanentVariableOrDef<Global, bool>(data.name, data.defaultValue);
    } else {
        variable = new PermanentVariableOrDef<Local, bool>(data.name, data.defaultValue);
    }
    _variable = ObjectSmartPointer<ReadVariable<bool>>(variable);
}

// Read on every call, so a change to the variable takes effect at the next event or frame.
bool IfControl::IsShown() { return _variable != NULL && _variable->GetValue(); }

void IfControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    // While hidden, the children get no mouse events at all, not even to clear a hover or press
    // state.
    if (IsShown()) FixedChildrenListControl::MouseDown(event);
}

void IfControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    if (IsShown()) FixedChildrenListControl::MouseUp(event);
}

void IfControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    if (IsShown()) FixedChildrenListControl::MouseMove(event);
}

void IfControl::Draw() {
    if (IsShown()) FixedChildrenListControl::Draw();
}

void IfControl::Update(float dt) {
    if (IsShown()) FixedChildrenListControl::Update(dt);
}
