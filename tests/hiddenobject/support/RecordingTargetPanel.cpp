/*
 * Attaches the recording panel to TargetPanelCalls for its lifetime and records SetMode as a line
 * naming the mode.
 */
#include "hiddenobject/support/RecordingTargetPanel.h"

#include "hiddenobject/targets/TargetPanelCalls.h"

RecordingTargetPanel::RecordingTargetPanel() { TargetPanelCalls::Attach(*this); }

RecordingTargetPanel::~RecordingTargetPanel() { TargetPanelCalls::Detach(*this); }

void RecordingTargetPanel::SetMode(LevelMode mode) {
    // The mode's integer value picks the word: 0 gives "submersion" and 3 gives "goldrush".
    const char* words[] = {"submersion", "diver", "collect", "goldrush"};
    received.push_back(std::string("Set mode to ") + words[static_cast<int>(mode)]);
}
