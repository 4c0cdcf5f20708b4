/*
 * One process-wide atomic flag notes the display loss; only tests clear it.
 */
#include "platform/window/DisplayLoss.h"

#include <atomic>

namespace windowing {

namespace {

std::atomic<bool> lost{false};

}  // namespace

bool IsDisplayLost() { return lost; }

void NoteDisplayLost() { lost = true; }

void ClearDisplayLoss() { lost = false; }

}  // namespace windowing
