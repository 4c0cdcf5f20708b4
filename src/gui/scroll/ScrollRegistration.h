#pragma once

// Registers the scroll panels and their companions with the control factory:
// HScrollPanelControl, VScrollPanelControl, MinScrollButtonControl, MaxScrollButtonControl and
// ScrollDispatcherControl.
void RegisterScrollControls();
