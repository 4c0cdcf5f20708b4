#include "hiddenobject/HiddenObjectRegistration.h"

void RegisterHiddenObjectControls() {
    // The layer's definitions and controls register here as they are built.
}
