/*
 * Registers the template element names with the control factory: the three template definitions
 * through CreateDefinitionOf and the three template-built controls through Create. It also gives
 * the resource manager the function it uses to check filled template copies.
 */
#include "gui/templates/TemplateRegistration.h"

#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/templates/TemplateLib.h"
#include "gui/templates/AbstractTemplateCollection.h"
#include "gui/templates/FinalTemplateCollection.h"
#include "gui/templates/MutableChildrenListControl.h"
#include "gui/templates/Template.h"
#include "gui/templates/TemplateInstanceControl.h"
#include "gui/templates/XmlFileControl.h"

// Must run before any screen that names these elements is built, because the factory can only
// create the names it has been given.
void RegisterTemplateControls() {
    ControlFactory::RegisterDefinition("Template", ControlFactory::CreateDefinitionOf<Template>);
    ControlFactory::RegisterDefinition(
        "AbstractTemplateCollection", ControlFactory::CreateDefinitionOf<AbstractTemplateCollection>);
    ControlFactory::RegisterDefinition(
        "FinalTemplateCollection", ControlFactory::CreateDefinitionOf<FinalTemplateCollection>);
    ControlFactory::RegisterControl("MutableChildrenListControl", ControlFactory::Create<MutableChildrenListControl>);
    ControlFactory::RegisterControl("TemplateInstanceControl", ControlFactory::Create<TemplateInstanceControl>);
    ControlFactory::RegisterControl("XmlFileControl", ControlFactory::Create<XmlFileControl>);
    // The copies ForEachFile fills in must hold no parameter any more when they are loaded.
    ResourceManager::SetTemplateInstanceCheck(&TemplateLib::CheckFullyInstantiated);
}
