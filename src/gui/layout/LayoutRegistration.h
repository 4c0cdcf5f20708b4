#pragma once

// Registers the sequence, long-lived instance and delayed message controls with the control
// factory.
void RegisterLayoutControls();
