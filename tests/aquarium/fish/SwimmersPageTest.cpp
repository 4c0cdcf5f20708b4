// The swimmers page in the run folder, with the sample fish kinds: each fish swims leg after leg,
// turns and changes its depth, the neon's school drops in with it and follows, and the fish's
// frames are drawn where the fish are.
#include "aquarium/support/TankTest.h"

#include "animation/particles/EffectLibrary.h"
#include "aquarium/fish/DepthLevelTable.h"
#include "aquarium/fish/WaySwimmerControl.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/messages/MessageServer.h"
#include "engine/resources/ResourceManager.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"
#include "support/GameDir.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

// Each test runs on the real game folder: tank templates, tank, comfort and fish resources,
// sounds, two button samples and the tank's particle effects are loaded, and SetUp fails at once
// if any of that loading reports a problem.
class SwimmersPageTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // The depth level table is shared static state; clearing it before and after each test
        // keeps levels claimed elsewhere from moving these fish to other depths.
        DepthLevelTable::ResetForTests();
        // Held for the whole test so that the relative resource paths below resolve inside the
        // game folder; TearDown releases it after the base class has torn down.
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();
        LoadGameResources(kGameSounds);
        for (const char* file : {"TankResources.xml", "ComfortResources.xml", "FishResources.xml"})
            resourceManager.LoadResourceFile(file);
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        TankTest::TearDown();
        _folder.reset();
        DepthLevelTable::ResetForTests();
    }
    // Yields null rather than failing when no receiver named "Aquarium bottom" is registered or it
    // is not a ZOrderControl, so the test can assert on the result.
    ZOrderControl* Scene() const {
        if (!IsReceiver("Aquarium bottom")) return nullptr;
        return dynamic_cast<ZOrderControl*>(MessageServer::GetReceiver("Aquarium bottom").GetIfAlive());
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(SwimmersPageTest, EveryKindSwimsTurnsAndChangesDepthAndTheSchoolDropsInAndFollows) {
    LoadScreenFile("screens/aquarium/Swimmers.xml");
    ZOrderControl* scene = Scene();
    ASSERT_NE(scene, nullptr);
    // Keyed by kind name, so two fish of one kind would share an entry; expecting three entries
    // also relies on the scene listing only leaders, not their followers.
    std::map<std::string, WaySwimmerControl*> fish;
    for (const auto& client : scene->GetClients())
        if (auto* swimmer = dynamic_cast<WaySwimmerControl*>(client.operator->()))
            fish[swimmer->GetKindName()] = swimmer;
    ASSERT_EQ(fish.size(), 3u);
    WaySwimmerControl& neon = *fish.at("NeonControlTemplate");
    ASSERT_EQ(neon.GetFollowers().size(), 3u);
    for (const auto& follower : neon.GetFollowers()) EXPECT_TRUE(follower->IsDropping());
    EXPECT_TRUE(fish.at("GoldfishControlTemplate")->GetFollowers().empty());

    std::map<std::string, std::set<float>> legEnds;
    std::map<std::string, std::set<int>> depths;
    std::map<std::string, bool> turned;
    std::string misplaced;
    // 300 frames of 0.1 s simulate 30 s of play.
    for (int frame = 0; frame < 300; ++frame) {
        TankFrame(0.1f);
        for (const auto& entry : fish) {
            WaySwimmerControl& swimmer = *entry.second;
            legEnds[entry.first].insert(swimmer.GetPointB().x);
            depths[entry.first].insert(swimmer.GetPosition().z);
            turned[entry.first] = turned[entry.first] || swimmer.IsTurning();
            // Some draw of the frame is centred where the fish is (give or take its wobble; a
            // turning body drifts).
            if (swimmer.IsTurning()) continue;
            const FishPoint at = swimmer.GetPosition();
            const float y = swimmer.ProjectY(at.y, float(at.z) / 280);
            bool found = false;
            // Any quad whose centre lies within 8 pixels of the fish's projected position counts;
            // only the first miss is kept, so the failure names one fish and one frame.
            for (const DrawnQuad& quad : DrawnQuads())
                found = found || (std::fabs((quad.left + quad.right) / 2 - at.x) < 8 &&
                                     std::fabs((quad.bottom + quad.top) / 2 - y) < 8);
            if (!found && misplaced.empty())
                misplaced = entry.first + " at " + std::to_string(at.x) + ", " + std::to_string(y) + " in frame " +
                            std::to_string(frame);
        }
        // At frame index 10, eleven frames (1.1 s) have run, longer than a follower's 0.75 s drop.
        if (frame == 10) {
            for (const auto& follower : neon.GetFollowers()) EXPECT_FALSE(follower->IsDropping());
        }
    }
    EXPECT_EQ(misplaced, "");
    for (const auto& entry : fish) {
        // Four or more distinct leg-end x values show that the fish went through several legs.
        EXPECT_GE(legEnds[entry.first].size(), 4u) << entry.first;
        EXPECT_TRUE(turned[entry.first]) << entry.first;
    }
    size_t depthChanges = 0;
    // Every set holds at least one depth after 300 frames, so size minus one counts the fish's
    // depth changes without underflow.
    for (const auto& entry : depths) depthChanges += entry.second.size() - 1;
    EXPECT_GE(depthChanges, 1u);
    // The school keeps up with its leader.
    for (const auto& follower : neon.GetFollowers())
        EXPECT_LT(std::fabs(follower->GetPosition().x - neon.GetPosition().x), 400)
            << follower->GetSchoolOffset().GetY();
    // Any report raised during the run becomes a separate test failure.
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
