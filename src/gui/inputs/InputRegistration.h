#pragma once

// Registers the input controls with the control factory: CheckBoxControl, SliderControl,
// EditControl, KeyListeningControl, FpsControl and TimeScaleControl.
void RegisterInputControls();
