/*
 * Keeps the installed backend in one unowned global pointer, which GetWindowSystem returns
 * unchanged.
 */
#include "platform/window/WindowSystem.h"

namespace windowing {

namespace {

WindowSystem* installed = nullptr;

}  // namespace

void SetWindowSystem(WindowSystem* system) { installed = system; }

WindowSystem* GetWindowSystem() { return installed; }

}  // namespace windowing
