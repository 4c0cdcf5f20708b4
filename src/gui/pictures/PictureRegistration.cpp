/*
 * Binds each picture element name to the factory function that builds its control, so screens can
 * name these controls in their XML.
 */
#include "gui/pictures/PictureRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/pictures/BlinkingRay.h"
#include "gui/pictures/BlinkingTextureControl.h"
#include "gui/pictures/ExpandingTextureControl.h"
#include "gui/pictures/McStaticTextureControl.h"
#include "gui/pictures/StaticTextureControl.h"
#include "gui/pictures/StretchBackgroundControl.h"
#include "gui/pictures/VerticalStretchTextureControl.h"

void RegisterPictureControls() {
    // Each element name is the class name it builds. Renaming a class keeps its elements working
    // only while this string stays the same.
    ControlFactory::RegisterControl("StaticTextureControl", ControlFactory::Create<StaticTextureControl>);
    ControlFactory::RegisterControl("BlinkingRay", ControlFactory::Create<BlinkingRay>);
    ControlFactory::RegisterControl("ExpandingTextureControl", ControlFactory::Create<ExpandingTextureControl>);
    ControlFactory::RegisterControl("McStaticTextureControl", ControlFactory::Create<McStaticTextureControl>);
    ControlFactory::RegisterControl("BlinkingTextureControl", ControlFactory::Create<BlinkingTextureControl>);
    ControlFactory::RegisterControl(
        "VerticalStretchTextureControl", ControlFactory::Create<VerticalStretchTextureControl>);
    ControlFactory::RegisterControl("StretchBackgroundControl", ControlFactory::Create<StretchBackgroundControl>);
}
