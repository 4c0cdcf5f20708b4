/*
 * Registers eight dialog-related control types with the control factory, each under its own class
 * name and with the factory's generic creator for that type, so a screen's XML can name them as
 * elements.
 */
#include "gui/dialogs/DialogRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/dialogs/BrighteningControl.h"
#include "gui/dialogs/ControlledZGlassControl.h"
#include "gui/dialogs/DarkeningControl.h"
#include "gui/dialogs/MaskModalDialogControl.h"
#include "gui/dialogs/MaskZGlassControl.h"
#include "gui/dialogs/MessageZGlassControl.h"
#include "gui/dialogs/ModalDialogControl.h"
#include "gui/dialogs/ZGlassControl.h"

// Each call pairs an element name with ControlFactory::Create for the class of the same name, so
// renaming a class means changing both halves of its line.
void RegisterDialogControls() {
    ControlFactory::RegisterControl("ModalDialogControl", ControlFactory::Create<ModalDialogControl>);
    ControlFactory::RegisterControl("MaskModalDialogControl", ControlFactory::Create<MaskModalDialogControl>);
    ControlFactory::RegisterControl("ZGlassControl", ControlFactory::Create<ZGlassControl>);
    ControlFactory::RegisterControl("MaskZGlassControl", ControlFactory::Create<MaskZGlassControl>);
    ControlFactory::RegisterControl("MessageZGlassControl", ControlFactory::Create<MessageZGlassControl>);
    ControlFactory::RegisterControl("ControlledZGlassControl", ControlFactory::Create<ControlledZGlassControl>);
    ControlFactory::RegisterControl("DarkeningControl", ControlFactory::Create<DarkeningControl>);
    ControlFactory::RegisterControl("BrighteningControl", ControlFactory::Create<BrighteningControl>);
}
