#pragma once

// Registers the periphery controls of this layer with the control factory: "ArrowControl",
// "ScreenCopyControl", "ReminderControl", "MousePosControl", "VideoMemoryControl",
// "LinkWatcherControl". (The particle effect controls and the effect viewer need the animation
// layer and register there.)
void RegisterPeripheryControls();
