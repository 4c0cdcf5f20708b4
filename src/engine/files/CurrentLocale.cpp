/*
 * Keeps the locale provider in a function-local static; GetCurrentLocale calls it, or answers "en"
 * while it is empty.
 */
#include "engine/files/CurrentLocale.h"

#include <utility>

namespace {
LocaleProvider& CurrentLocaleProviderSlot() {
    static LocaleProvider provider;
    return provider;
}
}  // namespace

std::string GetCurrentLocale() {
    const LocaleProvider& provider = CurrentLocaleProviderSlot();
    return provider ? provider() : std::string("en");
}

void SetCurrentLocaleProvider(LocaleProvider provider) { CurrentLocaleProviderSlot() = std::move(provider); }
