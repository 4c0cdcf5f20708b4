#pragma once

// Registers the help and hint controls with the control factory: context help, the tooltip
// panel, the description panel and star row, the expanding hint panel.
void RegisterHelpControls();
