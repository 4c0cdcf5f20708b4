/*
 * Maps each help control's XML element name to the factory function that builds it, so the control
 * factory can create elements with these names. Each entry pairs a string with
 * ControlFactory::Create of the matching class.
 */
#include "gui/help/HelpRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/help/ContextHelpClientControl.h"
#include "gui/help/ContextHelpServerControl.h"
#include "gui/help/DescriptionControl.h"
#include "gui/help/ExpandingControl.h"
#include "gui/help/FiveStarsControl.h"
#include "gui/help/InvisibleControl.h"
#include "gui/help/MRContextHelpClientControl.h"
#include "gui/help/ToolTipControl.h"
#include "gui/help/VariableContextHelpControl.h"

void RegisterHelpControls() {
    // The strings are the element names matched in the XML; renaming one here means elements using
    // the old name are no longer matched by this registration.
    ControlFactory::RegisterControl("ContextHelpServerControl", ControlFactory::Create<ContextHelpServerControl>);
    ControlFactory::RegisterControl("ContextHelpClientControl", ControlFactory::Create<ContextHelpClientControl>);
    ControlFactory::RegisterControl("MRContextHelpClientControl", ControlFactory::Create<MRContextHelpClientControl>);
    ControlFactory::RegisterControl("VariableContextHelpControl", ControlFactory::Create<VariableContextHelpControl>);
    ControlFactory::RegisterControl("InvisibleControl", ControlFactory::Create<InvisibleControl>);
    ControlFactory::RegisterControl("ToolTipControl", ControlFactory::Create<ToolTipControl>);
    ControlFactory::RegisterControl("DescriptionControl", ControlFactory::Create<DescriptionControl>);
    ControlFactory::RegisterControl("FiveStarsControl", ControlFactory::Create<FiveStarsControl>);
    // A new help control needs its own line here, with its header included above, before it can be
    // built from XML.
    ControlFactory::RegisterControl("ExpandingControl", ControlFactory::Create<ExpandingControl>);
}
