/*
 * Keeps the soonest announced change until the frame loop takes it; taking it resets the store to
 * infinity, meaning none announced.
 */
#include "engine/window/ComingChanges.h"

#include <algorithm>
#include <limits>

namespace {

double soonestComingChange = std::numeric_limits<double>::infinity();

}  // namespace

void ComingChanges::Announce(double seconds) {
    // A negative delay counts as due now, and the minimum keeps only the earliest announcement.
    soonestComingChange = std::min(soonestComingChange, std::max(seconds, 0.0));
}

double ComingChanges::TakeSoonest() {
    const double soonest = soonestComingChange;
    soonestComingChange = std::numeric_limits<double>::infinity();
    return soonest;
}
