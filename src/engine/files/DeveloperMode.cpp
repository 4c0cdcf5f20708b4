/*
 * Keeps the developer-mode provider in a function-local static; with no provider set, the answer
 * is false.
 */
#include "engine/files/DeveloperMode.h"

#include <utility>

namespace {
std::function<bool()>& CurrentProvider() {
    static std::function<bool()> provider;
    return provider;
}
}  // namespace

bool IsDeveloperMode() {
    const auto& provider = CurrentProvider();
    return provider ? provider() : false;
}

void SetDeveloperModeProvider(std::function<bool()> provider) { CurrentProvider() = std::move(provider); }
