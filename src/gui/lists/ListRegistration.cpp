/*
 * Makes the list box buildable from screen files under the element name "ListboxControl".
 */
#include "gui/lists/ListRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/lists/ListboxControl.h"

void RegisterListControls() {
    ControlFactory::RegisterControl("ListboxControl", ControlFactory::Create<ListboxControl>);
}
