/*
 * Adds the four particle effect controls to the control factory, each name paired with the
 * factory's generic builder for its class.
 */
#include "animation/effectcontrols/EffectControlRegistration.h"

#include "animation/effectcontrols/EffectShowingControl.h"
#include "animation/effectcontrols/EffectViewerControl.h"
#include "animation/effectcontrols/FireWorkControl.h"
#include "animation/effectcontrols/ShowEffectControl.h"
#include "gui/framework/factory/ControlFactory.h"

void RegisterEffectControls() {
    // The string is the key the factory stores the builder under, so it must stay unique among all
    // registered controls.
    ControlFactory::RegisterControl("ShowEffectControl", ControlFactory::Create<ShowEffectControl>);
    ControlFactory::RegisterControl("FireWorkControl", ControlFactory::Create<FireWorkControl>);
    ControlFactory::RegisterControl("EffectShowingControl", ControlFactory::Create<EffectShowingControl>);
    ControlFactory::RegisterControl("EffectViewerControl", ControlFactory::Create<EffectViewerControl>);
}
