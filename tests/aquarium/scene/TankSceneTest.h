#pragma once
// The tank scene's tests: TankTest with a tank's surroundings made by the test in its folder,
// which is the working folder ("ini.xml", "all_fishes.s"): the comfort sets and backgrounds of
// tanks 1 to 3, each piece with a picture of its own ("back", "front", "comp1", "comp2",
// "filter", "feeder", "thermo", "medic", the lamp's "ray") and a buy sample of its own
// ("buy_sunlight", "buy_feeder", ...), a caustics animation "light", and the stub clients.
//
//   OpenTank("<StubClientControl name='A' key='0.5'/>");
//   ZOrderControl& scene = SceneControl();
#include "aquarium/decorations/DecorationTest.h"
#include "aquarium/scene/ZOrderControl.h"
#include "aquarium/support/StubClientControl.h"
#include "gui/support/WorkingFolder.h"

#include <memory>
#include <string>

class TankSceneTest : public DecorationTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A screen holding the scene "Aquarium bottom": minZ 0.25, minY 40, maxY 560, minX 50,
    // maxX 750, the invisible band 300 .. 500, the caustics; attributes added (or given in place
    // of these: a name given in attributes is left out of the defaults), children added.
    static std::string Scene(const std::string& attributes = "", const std::string& children = "");
    // A stored tank: the children inside "ZOrderControlState".
    static std::string State(const std::string& children);
    // Opens the screen once the current one has gone (a scene of the new screen would meet the
    // old one's receiver name, and would read its tank before the old one has stored it).
    void OpenScene(const std::string& screen);
    // Opens the default scene over a stored tank of the current tank holding the clients.
    void OpenTank(const std::string& clients);
    // Replaces the screen by one without a scene: the scene stores its tank as it goes.
    void LeaveScreen();
    // Puts the stored tank (State's text) into the active player's variable of the tank.
    void StoreTank(const std::string& tank, const std::string& state);
    // The stored tank of the active player as written ("" when there is none).
    std::string StoredTank(const std::string& tank) const;
    // The screen's scene (the test fails when there is none).
    ZOrderControl& SceneControl() const;

    // The tank's pieces in the order the last Draw() drew them, by their pictures' names
    // ("back", "lit", "ray", "comp1", ...; a run of draws of one picture once) and the stub
    // clients' squares as "client <x>".
    std::vector<std::string> DrawnPieces() const;

    // Whether the tank's pieces are installed (their install variables of the current tank).
    static const char* const kComfortVariables[7];

private:
    std::unique_ptr<WorkingFolder> _folder;
};
