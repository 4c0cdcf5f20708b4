#pragma once
// A target panel that writes down every call, one line each ("Set mode to diver", "Add target
// name shells", "Change target#0 name to ", "Flash target#2", "set rest money to 3"), attached
// while it lives: the target list's calls reach it, the ones that waited for a panel first.
#include "hiddenobject/targets/TargetPanel.h"

#include <string>
#include <vector>

class RecordingTargetPanel : public TargetPanel {
public:
    RecordingTargetPanel();
    ~RecordingTargetPanel() override;
    RecordingTargetPanel(const RecordingTargetPanel&) = delete;
    RecordingTargetPanel& operator=(const RecordingTargetPanel&) = delete;

    void SetMode(LevelMode mode) override;
    void AddTarget(const std::string& name) override { received.push_back("Add target name " + name); }
    void ChangeTarget(int index, const std::string& name) override {
        received.push_back("Change target#" + std::to_string(index) + " name to " + name);
    }
    void ShowTargets() override { received.push_back("show targets"); }
    void SortTargets() override { received.push_back("Sort targets"); }
    void FlashTarget(int index) override { received.push_back("Flash target#" + std::to_string(index)); }
    void StopAllFlashes() override { received.push_back("Stop all flashes"); }
    void SetDiverCycle(int cycle) override { received.push_back("Set diver cycle to " + std::to_string(cycle)); }
    void SetDiverDone() override { received.push_back("Set diver done"); }
    void ZeroDiverCounter() override { received.push_back("Zero diver counter"); }
    void SetOverallMoney(int pieces) override { received.push_back("set overall money to " + std::to_string(pieces)); }
    void SetRestMoney(int pieces) override { received.push_back("set rest money to " + std::to_string(pieces)); }

    std::vector<std::string> received;
};
