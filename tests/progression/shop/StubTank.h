#pragma once
// The tank scene for the shop's tests, under the scene's receiver name: the shop's calls arrive
// in `received` in the words of the scene's messages ("add guppy", "comfort 400,597"), and the
// kinds in `refused` are items the tank cannot make.
#include "aquarium/scene/TankStock.h"
#include "gui/support/GuiProbe.h"

#include <set>
#include <string>

class StubTank : public ProbeReceiver, public TankStock {
public:
    StubTank() : ProbeReceiver("Aquarium bottom") {}

    bool AddItem(const std::string& kind) override {
        AcceptMessage("add " + kind);
        return refused.count(kind) == 0;
    }
    void SellFish(const std::string& kind) override { AcceptMessage("sub " + kind); }
    void RemoveChosen() override { AcceptMessage("remove the chosen one"); }
    void RestoreChosen() override { AcceptMessage("restore the chosen one"); }
    void ShowHearts(int x, int y) override { AcceptMessage("comfort " + std::to_string(x) + "," + std::to_string(y)); }
    void Recount(const std::string& variable) override { AcceptMessage("recount " + variable); }

    std::set<std::string> refused;
};
