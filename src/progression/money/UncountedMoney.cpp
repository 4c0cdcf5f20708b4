/*
 * Holds one static pointer to the installed source. Remove clears it only when given that same
 * source, and Get turns a negative answer into 0.
 */
#include "progression/money/UncountedMoney.h"

#include <algorithm>

namespace {

const UncountedMoney* installed = nullptr;

}  // namespace

void UncountedMoney::Install(const UncountedMoney* source) { installed = source; }

void UncountedMoney::Remove(const UncountedMoney* source) {
    if (installed == source) installed = nullptr;
}

int UncountedMoney::Get() { return installed != nullptr ? std::max(installed->GetUncountedMoney(), 0) : 0; }
