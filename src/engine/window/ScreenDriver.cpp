/*
 * Holds one driver pointer; installing replaces it, null uninstalls.
 */
#include "engine/window/ScreenDriver.h"

namespace {

ScreenDriver* installed = nullptr;

}  // namespace

void SetScreenDriver(ScreenDriver* driver) { installed = driver; }

ScreenDriver* GetScreenDriver() { return installed; }
