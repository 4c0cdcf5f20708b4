#pragma once

// Registers the list box with the control factory: ListboxControl.
void RegisterListControls();
