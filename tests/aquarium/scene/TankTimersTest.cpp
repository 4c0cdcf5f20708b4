// The tank's timers: one fish shows a wish every wish period, fish of one kind gather every
// 30 s from 15 s on, and every action period the next line of the line script is played.
#include "aquarium/plants/ExtendedWaterPlantControl.h"
#include "aquarium/scene/TankSceneTest.h"

#include "core/storage/PermanentStorage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

using Lines = std::vector<std::string>;

class TankTimersTest : public TankSceneTest {
protected:
    // The tank opened over the stored clients with the periods and the script given.
    void OpenTimedTank(const std::string& clients, float actionPeriod, float wishPeriod, const std::string& script) {
        dir.Write("ini.xml", "<ini NEXT_ACTION_TIME='" + std::to_string(actionPeriod) + "' NEXT_WISH_TIME='" +
                                 std::to_string(wishPeriod) + "'/>");
        dir.Write("all_fishes.s", script);
        OpenTank(clients);
        StubClientControl::journal.clear();
    }
    // A stub fish: its name, place, depth key, and the messages it refuses ("a|b").
    static std::string Fish(const std::string& name, int x, int y, float key, const std::string& refuses = "",
        const std::string& kind = "GuppyControlTemplate") {
        return "<StubClientControl name='" + name + "' kind='" + kind + "' x='" + std::to_string(x) + "' y='" +
               std::to_string(y) + "' key='" + std::to_string(key) + "' refuses='" + refuses + "'/>";
    }
    // The journal's messages and partners, in order.
    static Lines Told() {
        Lines told;
        for (const std::string& entry : StubClientControl::journal)
            if (entry.find(" message ") != std::string::npos || entry.find(" partner ") != std::string::npos)
                told.push_back(entry);
        return told;
    }
    static int Count(const std::string& entry) {
        return int(std::count(StubClientControl::journal.begin(), StubClientControl::journal.end(), entry));
    }
};

// The wish countdown starts again from the whole period when it fires (a step that overshoots is
// not carried over): with 0.3 s frames and a 5 s period every wish comes 17 frames after the last.
// The nearest fish that is ready and swims below y 450 shows it.
TEST_F(TankTimersTest, AWishGoesToTheNearestReadyFishEveryPeriod) {
    OpenTimedTank(Fish("A", 400, 450, 1.0f) + Fish("B", 400, 60, 1.0f, "group ready") + Fish("C", 600, 200, 0.5f) +
                      Fish("D", 500, 100, 0.5f),
        1000, 5, "eat\n");
    std::vector<int> frames;
    for (int frame = 1; frame <= 60; ++frame) {
        const int before = Count("D message show wish");
        Update(0.3f);
        if (Count("D message show wish") > before) frames.push_back(frame);
    }
    EXPECT_EQ(frames, (std::vector<int>{17, 34, 51}));
    EXPECT_EQ(Count("A message show wish") + Count("B message show wish") + Count("C message show wish"), 0);
    EXPECT_EQ(Count("B message group ready"), 3);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// Groups: first 15 s after the scene is built, then every 30 s. Each tick picks kinds at random
// and asks the first fish of a kind with more than one fish; with four kinds at most two groups
// form, and three picks in vain end the tick. A tank without fish has no kind to pick.
TEST_F(TankTimersTest, GroupsFormAtFifteenSecondsThenEveryThirty) {
    const struct {
        const char* refuses;
        int asked;
    } cases[] = {{"", 2}, {"try create group", 3}};
    for (const auto& c : cases) {
        std::string fish;
        for (const char* kind : {"Guppy", "Molly", "Tetra", "Barb"})
            for (int i = 0; i < 2; ++i)
                fish += Fish(std::string(kind) + std::to_string(i), 400, 100, 0.5f, c.refuses,
                    std::string(kind) + "ControlTemplate");
        OpenTimedTank(fish, 1000, 1000, "eat\n");
        const auto asked = [] {
            int count = 0;
            for (const std::string& entry : StubClientControl::journal)
                count += entry.find("message try create group") != std::string::npos;
            return count;
        };
        TankPlay(14.75f, 0.25f);
        EXPECT_EQ(asked(), 0);
        TankPlay(0.25f, 0.25f);
        EXPECT_EQ(asked(), c.asked) << c.refuses;
        TankPlay(29.75f, 0.25f);
        EXPECT_EQ(asked(), c.asked);
        TankPlay(0.25f, 0.25f);
        EXPECT_EQ(asked(), 2 * c.asked);
    }
    OpenTimedTank(Fish("P", 400, 100, 0.5f, "", "WaterPlant"), 1000, 1000, "eat\n");
    TankPlay(45.0f, 0.25f);
    EXPECT_TRUE(Told().empty());
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// "eat" and "medic" go to the nearest fish below y 450, and only while the feeder or the medicine
// box is installed. Comment lines and empty lines of the script are no lines: a script of a
// comment, "eat" and an empty line plays "eat" every period.
TEST_F(TankTimersTest, FeedingAndMedicineGoToTheNearestFishWhileTheirItemIsInstalled) {
    const struct {
        const char* line;
        const char* variable;
        Lines told;
    } cases[] = {
        {"eat", ".tankId. Feed", {"B message eat 3..4", "B message show wish wish_eat"}},
        {"medic", ".tankId. Medic", {"B message medic 3..4", "B message show wish wish_medic"}},
    };
    for (const auto& c : cases) {
        SetTankInt(".tankId. Feed", 0);
        SetTankInt(".tankId. Medic", 0);
        const std::string script = std::string("- the tank's day\n") + c.line + "\n\n";
        // "A" at the scene's centre, 410 below its top, would be the nearest; y 450 is too high.
        OpenTimedTank(
            Fish("A", 400, 450, 1.0f) + Fish("B", 60, 440, 0.25f) + Fish("C", 740, 445, 0.25f), 1, 1000, script);
        TankPlay(2.0f, 0.25f);
        EXPECT_TRUE(Told().empty()) << c.line;  // not installed: the line passes
        SetTankInt(c.variable, 2);
        TankPlay(1.0f, 0.25f);
        EXPECT_EQ(Told(), c.told);
        TankPlay(1.0f, 0.25f);
        EXPECT_EQ(Told().size(), 2 * c.told.size());
    }
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    // A tank beyond the third has neither a feeder nor a medicine box (nor the harness's other
    // pieces, which it reports): the lines pass.
    SetCurrentTank("4");
    OpenTimedTank(Fish("B", 60, 440, 0.25f), 1, 1000, "eat\nmedic\n");
    TankPlay(3.0f, 0.25f);
    EXPECT_TRUE(Told().empty());
}

// The follow games: every partner is let go, then from the last fish backwards the first that
// takes the command leads and the fish before it follows; the first fish is never asked.
// "hidingGame" walks the fish in the tank's order, "goGame" in the reverse order.
TEST_F(TankTimersTest, InTheFollowGamesTheFishBeforeTheLeaderFollowsIt) {
    const struct {
        const char* line;
        std::string fish;
        Lines told;
    } cases[] = {
        {"hidingGame", Fish("A", 100, 100, 0.5f) + Fish("B", 200, 100, 0.5f),
            {"A partner none", "B partner none", "B message hide 3..4", "A partner B"}},
        {"hidingGame", Fish("A", 100, 100, 0.5f) + Fish("B", 200, 100, 0.5f, "hide 3..4"),
            {"A partner none", "B partner none", "B message hide 3..4"}},
        {"goGame", Fish("A", 100, 100, 0.5f) + Fish("B", 200, 100, 0.5f) + Fish("C", 300, 100, 0.5f),
            {"A partner none", "B partner none", "C partner none", "A message swim 20", "B partner A"}},
        {"goGame", Fish("A", 100, 100, 0.5f, "swim 20") + Fish("B", 200, 100, 0.5f) + Fish("C", 300, 100, 0.5f),
            {"A partner none", "B partner none", "C partner none", "A message swim 20", "B message swim 20",
                "C partner B"}},
    };
    for (const auto& c : cases) {
        OpenTimedTank(c.fish, 1, 1000, std::string(c.line) + "\n");
        TankPlay(1.0f, 0.25f);
        EXPECT_EQ(Told(), c.told) << c.line;
    }
}

// "effect": a plant with an effect frightens a fish, which the plant sends to its fear point;
// when the fish tells the tank it has arrived, the plant plays its effect and the fish wonders.
TEST_F(TankTimersTest, APlantsFearEffectCommandsAFishAndPlaysWhenItArrives) {
    const std::string plant =
        "<ExtendedWaterPlantControl fog='false'><position x='400' y='100'/><layers><static textureId='back' x='0' "
        "y='0'/><onFishEffect name='Sparkle' x='2' y='2'/></layers><fear x='30' y='40' angle='90'/>"
        "</ExtendedWaterPlantControl>";
    OpenTimedTank(Fish("A", 100, 100, 0.4f) + plant + Fish("B", 200, 100, 0.6f), 1, 1000, "effect\n");
    TankPlay(1.0f, 0.25f);
    ASSERT_EQ(Told().size(), 1u);
    // The fear point 40 above and 30 right of the foot, moved by up to 50 along the angle.
    int x = 0, y = 0, z = 0, speed = 0, angle = 0;
    ASSERT_EQ(std::sscanf(Told()[0].c_str(), "B message order to %d,%d,%d,%d,%d", &x, &y, &z, &speed, &angle), 5)
        << Told()[0];
    EXPECT_EQ(z, 199);  // the plant's depth: its key at y 100 is 199.5 / 280
    EXPECT_EQ(speed, 5);
    EXPECT_LE(std::abs(x - 430) + std::abs(y - 140), 50);
    auto* fern = dynamic_cast<ExtendedWaterPlantControl*>(SceneControl().GetEffectPlant().GetIfAlive());
    ASSERT_NE(fern, nullptr);
    const ParticleEffect* effect = fern->GetLayers()[1].runningEffect.Get();  // it never ends: it runs
    ASSERT_NE(effect, nullptr);
    EXPECT_GT(effect->_time, 7.0f);
    SceneControl().AcceptMessage("start effect on waterplant");
    EXPECT_EQ(effect->_time, 0.0f);  // played from its start
    EXPECT_EQ(Told().back(), "B message show wish emotion_what");
    EXPECT_EQ(SceneControl().GetEffectPlant().GetIfAlive(), nullptr);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A script without a line to play is reported once, and the tank goes on.
TEST_F(TankTimersTest, AScriptWithoutLinesIsReportedOnce) {
    OpenTimedTank(Fish("A", 100, 100, 0.5f), 1, 1000, "- nothing to do\n\n");
    TankPlay(5.0f, 0.25f);
    EXPECT_EQ(reports.Texts().size(), 1u);
    EXPECT_TRUE(Told().empty());
}

// A period of no length, a negative one or one of no number in ini.xml would fire its timer every
// frame (a wish and a line of the script a frame): each is reported at its attribute and held at
// half a second.
TEST_F(TankTimersTest, ATimerPeriodOfNoLengthIsHeldAtHalfASecond) {
    for (const char* period : {"0", "-1", "nan", "-inf"}) {
        SCOPED_TRACE(period);
        dir.Write("ini.xml", std::string("<ini NEXT_ACTION_TIME='") + period + "' NEXT_WISH_TIME='" + period + "'/>");
        dir.Write("all_fishes.s", "eat\n");
        ClearReports();
        OpenTank(Fish("A", 400, 100, 1.0f));
        StubClientControl::journal.clear();
        EXPECT_TRUE(Said("element ini, attribute \"NEXT_ACTION_TIME\"")) << testing::PrintToString(lines.Texts());
        EXPECT_TRUE(Said("element ini, attribute \"NEXT_WISH_TIME\""));
        for (int frame = 0; frame < 20; ++frame) Update(0.05f);
        // A second of frames: two wishes at most, not twenty.
        EXPECT_LE(Count("A message show wish"), 2);
        LeaveScreen();
    }
    ClearReports();
}

}  // namespace
