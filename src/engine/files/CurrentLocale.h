#pragma once
#include <functional>
#include <string>

// The current locale name, the global string "temp:locale" of the persistent store.
// RegisterEngineServices installs the provider that reads it; until then (and in tests) the
// name is "en". It sits with the files because it picks the "local/<locale>/" folders that the
// image and resource loaders read.
std::string GetCurrentLocale();
using LocaleProvider = std::function<std::string()>;
// An empty provider restores the default.
void SetCurrentLocaleProvider(LocaleProvider provider);
