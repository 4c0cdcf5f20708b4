#pragma once

// Registers the controls that put named particle effects on a screen with the control factory:
// "ShowEffectControl", "FireWorkControl", "EffectShowingControl" and the developers' effect
// browser "EffectViewerControl". They run effects of this layer, so they live here rather than
// beside the GUI layer's other periphery controls.
void RegisterEffectControls();
