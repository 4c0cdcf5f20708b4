/*
 * Maps the scope and type read from a switch element's variable child to one of six creators in a
 * static table, and builds the switch with the one chosen. The table starts as placeholders and
 * the setter overwrites single entries; the entry is looked up at every build, so a registration
 * counts for each element built after it.
 */
#include "gui/framework/factory/VariableDrivenSwitchCreator.h"

#include "core/xml/ElementReader.h"
#include "gui/framework/Control.h"
#include "gui/framework/PlaceholderControl.h"

namespace {

// The enum values index the table directly: Local and Global are rows 0 and 1, String, Int and
// Bool columns 0 to 2, so Global with Bool reaches creators[1][2]. A reference goes back so the
// setter writes this same table.
ControlFactory::Creator& CreatorOf(SwitchScope scope, SwitchType type) {
    static ControlFactory::Creator creators[2][3] = {
        {&ControlFactory::Create<PlaceholderControl>, &ControlFactory::Create<PlaceholderControl>,
            &ControlFactory::Create<PlaceholderControl>},
        {&ControlFactory::Create<PlaceholderControl>, &ControlFactory::Create<PlaceholderControl>,
            &ControlFactory::Create<PlaceholderControl>},
    };
    return creators[static_cast<int>(scope)][static_cast<int>(type)];
}

}  // namespace

ObjectSmartPointer<Control> CreateVariableDrivenSwitchControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader variable = ElementReader(xe).GetChild("variable");
    if (!variable) return ObjectSmartPointer<Control>();
    const std::string type = variable.GetString("type");
    const std::string scope = variable.GetString("scope");
    SwitchScope switchScope;
    if (scope == "local") {
        switchScope = SwitchScope::Local;
    } else if (scope == "global") {
        switchScope = SwitchScope::Global;
    } else {
        variable.ReportFault("scope", "false");
        return ObjectSmartPointer<Control>();
    }
    SwitchType switchType;
    if (type == "string") {
        switchType = SwitchType::String;
    } else if (type == "int") {
        switchType = SwitchType::Int;
    } else if (type == "bool") {
        switchType = SwitchType::Bool;
    } else {
        variable.ReportFault("type", "false");
        return ObjectSmartPointer<Control>();
    }
    return CreatorOf(switchScope, switchType)(parent, xe);
}

void SetVariableDrivenSwitchCreator(SwitchScope scope, SwitchType type, ControlFactory::Creator creator) {
    // A null creator is ignored, and the entry keeps the creator it had.
    if (creator != nullptr) CreatorOf(scope, type) = creator;
}
