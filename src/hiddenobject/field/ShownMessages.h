#pragma once
#include <string>

// The character's once-only messages: the per-player bool "Shown message [" + id + "]" marks a
// message as shown for good, whatever level the player is on. Asking stores false for a message
// not shown yet.
void MarkMessageShown(const std::string& id);
bool IsMessageShown(const std::string& id);
