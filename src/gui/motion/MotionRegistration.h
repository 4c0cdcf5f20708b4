#pragma once

// Registers the movers, the dragging, rotating, raising, fading and frame-changing controls, the
// mouse sensors, the click catcher and the screen markers with the control factory.
void RegisterMotionControls();
