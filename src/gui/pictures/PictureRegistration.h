#pragma once

// Registers the picture controls with the control factory: "StaticTextureControl",
// "BlinkingRay", "ExpandingTextureControl", "McStaticTextureControl", "BlinkingTextureControl",
// "VerticalStretchTextureControl", "StretchBackgroundControl".
void RegisterPictureControls();
