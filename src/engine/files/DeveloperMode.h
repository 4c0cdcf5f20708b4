#pragma once
#include <functional>

// Whether the setting "dev" is on. The persistent store installs the provider once it exists;
// until then (and in tests) developer mode is off.
bool IsDeveloperMode();
// An empty provider restores the default.
void SetDeveloperModeProvider(std::function<bool()> provider);
