#include "gui/lists/ListRegistration.h"

#include "gui/ControlFactory.h"
#include "gui/lists/ListboxControl.h"

void RegisterListControls() {
    ControlFactory::RegisterControl("ListboxControl", ControlFactory::Create<ListboxControl>);
}
