#pragma once

// Registers the image buttons with the control factory: "ButtonControl", "MessageButtonControl",
// "ButtonDownControl", "MessageButtonDownControl", "ButtonWithEffectControl",
// "ControllableButtonControl".
void RegisterButtonControls();
