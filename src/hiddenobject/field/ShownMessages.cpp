/*
 * Stores each once-only message mark as a per-player progress bool named by the message id.
 */
#include "hiddenobject/field/ShownMessages.h"

#include "hiddenobject/progress/HiddenObjectProgress.h"

void MarkMessageShown(const std::string& id) { HiddenObjectProgress::MessageShown(id).Set(true); }

bool IsMessageShown(const std::string& id) { return HiddenObjectProgress::MessageShown(id).GetOrStore(false); }
