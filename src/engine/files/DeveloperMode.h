#pragma once
#include <functional>

// Whether the setting "dev" is on. RegisterEngineServices installs the provider that reads it
// from the persistent store; until then (and in tests) developer mode is off.
bool IsDeveloperMode();
// An empty provider restores the default.
void SetDeveloperModeProvider(std::function<bool()> provider);
