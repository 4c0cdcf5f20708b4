#pragma once

// Registers the panels with the control factory: the zoom controls, the frames and the coloured
// panel, the masks, the alpha and colour tints, the adapter and the message-drawn container.
void RegisterPanelControls();
