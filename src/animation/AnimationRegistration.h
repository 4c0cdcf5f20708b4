#pragma once

// Hands the animation layer's kinds and hooks to the engine: the resource manager's animation
// kinds, the old animations and their template parameters, and the scripts' particle and effect
// file loaders; its controls (MeshAnimatedControl, VideoPlayerControl, LayeredAnimation, and the
// particle effect controls of RegisterEffectControls) to the control factory; and the layer's script classes ("Effect", "LayerSet", "AnimLayer",
// "LayerObject"). The game program calls it once, before the application starts.
void RegisterAnimationControls();
