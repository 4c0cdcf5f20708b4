#pragma once

// Registers the modal dialogs, the glass panes and the screen fades with the control factory.
void RegisterDialogControls();
