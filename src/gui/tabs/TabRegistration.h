#pragma once

// Registers the tabs with the control factory: TabSetControl and OneTabControl.
void RegisterTabControls();
