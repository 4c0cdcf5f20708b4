#pragma once

// Registers the text controls with the control factory: StaticTextControl, DynamicTextControl,
// FlashingStringControl.
void RegisterTextControls();
