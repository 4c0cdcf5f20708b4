#pragma once

// Hands the GUI layer's control names to the control factory and points the engine's upward
// hooks at this layer: the frame loop's screen driver, the script function that loads a screen,
// the template parameters in text trees and the script function that loads a template file.
// The game program calls it once, before the application starts.
void RegisterGuiControls();
