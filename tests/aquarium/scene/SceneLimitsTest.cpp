// The tank's swimming box as its clients read it: the safe limits while the tank holds few fish,
// the band in which a fish may not change depth, the heights and their checks, the plant points.
#include "aquarium/scene/TankSceneTest.h"

#include "core/storage/PermanentStorage.h"

namespace {

// Fixture whose helper builds tank contents for StoreTank; each test stores tank 1 first when it
// needs clients, then opens the scene over it.
class SceneLimitsTest : public TankSceneTest {
protected:
    // fish stub fish and plants water plants, stored in that order in tank 1.
    static std::string Tank(int fish, int plants) {
        std::string children;
        // Fish stubs get names F0, F1, … and no kind, so the fish map files them under "Stub".
        for (int i = 0; i < fish; ++i) children += "<StubClientControl name='F" + std::to_string(i) + "'/>";
        // Plant i stands at x 100·(i+1) with key "0.(i+1)": plant 1 is at x 200, key 0.2, which
        // the plant-point test reads back.
        for (int i = 0; i < plants; ++i)
            children += "<StubClientControl name='P" + std::to_string(i) + "' kind='WaterPlant' x='" +
                        std::to_string(100 * (i + 1)) + "' key='0." + std::to_string(i + 1) + "'/>";
        return State(children);
    }
};

// Without the safe element the limits are 50..750 at any count; with it they are 200..600 up to
// five fish and fall back to 50..750 at six.
TEST_F(SceneLimitsTest, TheSafeLimitsHoldWhileTheTankHoldsAtMostFiveFish) {
    struct Case {
        bool safe;
        int fish, plants;
        float minX, maxX;
    };
    const Case cases[] = {
        {false, 0, 0, 50, 750},
        {false, 3, 0, 50, 750},
        {false, 6, 0, 50, 750},
        {true, 0, 0, 200, 600},
        {true, 5, 0, 200, 600},
        {true, 5, 2, 200, 600},  // plants are no fish
        {true, 6, 0, 50, 750},
    };
    for (const Case& c : cases) {
        // The scene writes its tank on leaving, so leaving before StoreTank keeps the previous
        // case from overwriting the contents stored for this one.
        LeaveScreen();  // the scene stores its tank as it goes
        StoreTank("1", Tank(c.fish, c.plants));
        OpenScene(Scene("", c.safe ? "<safe minX='200' maxX='600'/>" : ""));
        ZOrderControl& scene = SceneControl();
        EXPECT_EQ(scene.GetClientCount(), c.fish);
        EXPECT_EQ(scene.GetMinX(), c.minX) << c.fish << " fish, safe " << c.safe;
        EXPECT_EQ(scene.GetMaxX(), c.maxX) << c.fish << " fish, safe " << c.safe;
        // The depth floor stays at 0.25 in every case, safe or not.
        EXPECT_EQ(scene.GetMinZ(), 0.25f);
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The limits follow the live client count: AddClient raises it, RemoveClient leaves it, and only
// Load recounts from the stored tank.
TEST_F(SceneLimitsTest, AnAddedFishCountsUntilTheNextLoadButARemovedOneStillCounts) {
    StoreTank("1", Tank(5, 0));
    OpenScene(Scene("", "<safe minX='200' maxX='600'/>"));
    ZOrderControl& scene = SceneControl();
    EXPECT_EQ(scene.GetMinX(), 200.0f);
    // A sixth fish as the shop adds one, then taken out again.
    ZOrderControl::ClientPointer extra = scene.GetClients().front();
    scene.AddClient(extra);
    EXPECT_EQ(scene.GetClientCount(), 6);
    EXPECT_EQ(scene.GetMinX(), 50.0f);
    scene.RemoveClient(extra.operator->());
    EXPECT_EQ(scene.GetClientCount(), 6) << "a removal leaves the count to the next load";
    EXPECT_EQ(scene.GetMaxX(), 750.0f);
    // Reloading recounts the five stored fish, so the safe maximum of 600 comes back.
    scene.Load();
    EXPECT_EQ(scene.GetClientCount(), 5);
    EXPECT_EQ(scene.GetMaxX(), 600.0f);
}

TEST_F(SceneLimitsTest, OnlyTheInsideOfTheInvisibleBandIsNotVisible) {
    OpenScene(Scene());
    ZOrderControl& scene = SceneControl();
    const struct {
        float x;
        bool visible;
    } cases[] = {{299, true}, {300, true}, {300.5f, false}, {400, false}, {499.9f, false}, {500, true}, {501, true}};
    for (const auto& c : cases) EXPECT_EQ(scene.IsVisibleX(c.x), c.visible) << c.x;
    EXPECT_TRUE(reports.Texts().empty());
}

TEST_F(SceneLimitsTest, ABandWithoutBothEndsIsReportedAndNothingIsVisible) {
    std::string xml = Scene();
    // The default scene's band loses its upper end here.
    xml.replace(xml.find(" invisibleMaxX='500'"), std::string(" invisibleMaxX='500'").size(), "");
    OpenScene(xml);
    ZOrderControl& scene = SceneControl();
    EXPECT_FALSE(reports.Texts().empty());
    EXPECT_NE(LocationLines().find("attribute \"invisibleMaxX\" is missing"), std::string::npos) << LocationLines();
    // With one end missing, IsVisibleX answers false everywhere, inside the band or outside it.
    for (float x : {0.0f, 300.0f, 400.0f, 800.0f}) EXPECT_FALSE(scene.IsVisibleX(x)) << x;
}

TEST_F(SceneLimitsTest, HeightsThatBreakTheFishesSumsAreReportedAndKept) {
    struct Case {
        const char* attributes;
        float minY, maxY;
        const char* check;  // "" for none
    };
    const Case cases[] = {
        {"minY='20' maxY='301'", 20, 301, ""},
        {"minY='19'", 19, 560, "MIN_Y >= 20"},
        {"maxY='300'", 40, 300, "MAX_Y > 300"},
    };
    for (const Case& c : cases) {
        reports.Clear();
        OpenScene(Scene(c.attributes));
        ZOrderControl& scene = SceneControl();
        EXPECT_EQ(scene.GetMinY(), c.minY) << c.attributes;
        EXPECT_EQ(scene.GetMaxY(), c.maxY) << c.attributes;
        const std::vector<std::string> texts = reports.Texts();
        // An empty check string means the case expects no report at all.
        if (*c.check == 0) {
            EXPECT_TRUE(texts.empty()) << c.attributes;
        } else {
            ASSERT_EQ(texts.size(), 1u) << c.attributes;
            EXPECT_NE(texts[0].find(c.check), std::string::npos) << texts[0];
        }
    }
}

TEST_F(SceneLimitsTest, EachWaterPlantIsAPlantPointInClientOrder) {
    StoreTank("1", Tank(1, 2));
    OpenScene(Scene());
    ZOrderControl& scene = SceneControl();
    ASSERT_EQ(scene.GetPlantPoints().size(), 2u);
    // Each plant point is (x, 0, key), taken in client order.
    EXPECT_EQ(scene.GetPlantPoints()[0], Vector3(100, 0, 0.1f));
    EXPECT_EQ(scene.GetPlantPoints()[1], Vector3(200, 0, 0.2f));
    StubClientControl::Find("P0")->key = 0.7f;
    // Plant points are not recomputed from a changed key until RefreshPlantPoints is called.
    scene.RefreshPlantPoints();
    EXPECT_EQ(scene.GetPlantPoints()[0], Vector3(100, 0, 0.7f));
    EXPECT_EQ(scene.GetFishMap().at("Stub").size(), 1u) << "the fish under its type";
    EXPECT_EQ(scene.GetFishMap().count("WaterPlant"), 0u);
}

TEST_F(SceneLimitsTest, APlayerWhoNeverChoseATankIsInTankOneFromTheStart) {
    ASSERT_FALSE(PermanentStorage::IsLocalNameDefined("Current Tank"));
    OpenScene(Scene());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // Opening the scene writes "1" as the current tank, so the state variable gets the "1 "
    // prefix.
    EXPECT_EQ(PermanentStorage::GetLocalString("Current Tank"), "1");
    EXPECT_EQ(SceneControl().GetStateVariableName(), "1 Aquarium bottom");
}

}  // namespace
