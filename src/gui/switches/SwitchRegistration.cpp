/*
 * Fills the variable-driven switch creator table with one creator for each of the six scope and
 * type pairs: Local and Global, each with string, int and bool. Each creator instantiates the
 * matching VariableDrivenSwitchControl. The switches are keyed by scope and type rather than by
 * element name. IfControl alone is registered by element name.
 */
#include "gui/switches/SwitchRegistration.h"

#include "core/storage/GlobalLocal.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/factory/VariableDrivenSwitchCreator.h"
#include "gui/switches/IfControl.h"
#include "gui/switches/VariableDrivenSwitchControl.h"

#include <string>

void RegisterSwitchControls() {
    // Each pair here must match one of the explicit instantiations in
    // VariableDrivenSwitchControl.cpp.
    SetVariableDrivenSwitchCreator(SwitchScope::Local, SwitchType::String,
        ControlFactory::Create<VariableDrivenSwitchControl<Local, std::string>>);
    SetVariableDrivenSwitchCreator(
        SwitchScope::Local, SwitchType::Int, ControlFactory::Create<VariableDrivenSwitchControl<Local, int>>);
    SetVariableDrivenSwitchCreator(
        SwitchScope::Local, SwitchType::Bool, ControlFactory::Create<VariableDrivenSwitchControl<Local, bool>>);
    SetVariableDrivenSwitchCreator(SwitchScope::Global, SwitchType::String,
        ControlFactory::Create<VariableDrivenSwitchControl<Global, std::string>>);
    SetVariableDrivenSwitchCreator(
        SwitchScope::Global, SwitchType::Int, ControlFactory::Create<VariableDrivenSwitchControl<Global, int>>);
    SetVariableDrivenSwitchCreator(
        SwitchScope::Global, SwitchType::Bool, ControlFactory::Create<VariableDrivenSwitchControl<Global, bool>>);
    ControlFactory::RegisterControl("IfControl", ControlFactory::Create<IfControl>);
}
