#pragma once

// Wires the layers together before the application starts: every layer's control names go to
// the control factory, and the engine's upward hooks (screens, templates, locale, developer
// mode, animations, texture lookups) are pointed at the layers that serve them.
void RegisterGameLayers();
