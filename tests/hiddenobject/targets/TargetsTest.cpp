// The targets of each mode: chosen by visibility around the scripts' window, never among the
// groups found lately, the hint group first on the very first level, ten diver cycles at most,
// and every gold piece in one target.
#include "hiddenobject/targets/ISpyTarget.h"
#include "hiddenobject/targets/ISpyTargets.h"

#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/support/LevelFixture.h"
#include "hiddenobject/support/RecordingTargetPanel.h"

#include <algorithm>
#include <set>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class TargetsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        panel = std::make_unique<RecordingTargetPanel>();
        // Stage 1 keeps the very-first-level rule off; only the hint-group test sets stage 0.
        PS::SetLocalInt("CurrentStage", 1);
    }
    // n single-item groups "g01".., each object named after its group, with visibility i.
    static std::string SingleGroups(int n, std::map<std::string, float>* visibilities = nullptr) {
        std::string objects;
        for (int i = 1; i <= n; ++i) {
            // Ids are padded to two digits, so "g07" sorts before "g12" in string order, as the
            // sorted expectation of the too-few-groups test needs.
            const std::string id = (i < 10 ? "g0" : "g") + std::to_string(i);
            objects += Pic(id, id);
            // Visibility equals the index: g01 has 1 and g30 has 30, so a window of [0, 100] holds
            // every group.
            if (visibilities) (*visibilities)[id] = static_cast<float>(i);
        }
        return objects;
    }
    Lines TargetGroups() const {
        Lines groups;
        // Groups are listed in the order the targets hold them, which is the order the panel is
        // told their names.
        for (const ObjectSmartPointer<ISpyTarget>& target : targets.GetTargets()) groups.push_back(target->group);
        return groups;
    }
    // The recording panel keeps every message it was sent, in order, so tests compare whole
    // sequences.
    Lines Posted() const { return panel->received; }

    std::unique_ptr<RecordingTargetPanel> panel;
    ISpyTargets targets;
};

// 15 groups inside [10, 20], 3 below at 0.125, 0.375, 0.625 and 3 above at 0.125, 0.25, 0.5:
// all inside, then the nearer neighbour each time until 20 (a tie goes above).
TEST_F(TargetsTest, TheWindowsNeighboursAreTakenNearestFirst) {
    std::map<std::string, float> visibility;
    std::string objects;
    for (int i = 0; i < 15; ++i) {
        const std::string id = "in" + std::to_string(10 + i);
        // Inside values run from 10.5 (i = 0) to 17.5 (i = 14) in steps of 0.5, all within the
        // window [10, 20].
        visibility[id] = 10.5f + i * 0.5f;
        objects += Pic(id, id);
    }
    const std::map<std::string, float> outside = {{"below1", 9.875f}, {"below3", 9.625f}, {"below5", 9.375f},
        {"above1", 20.125f}, {"above2", 20.25f}, {"above4", 20.5f}};
    for (const auto& entry : outside) {
        visibility[entry.first] = entry.second;
        objects += Pic(entry.first, entry.first);
    }
    Visibilities(visibility, 10.0f, 20.0f);
    ObjectSmartPointer<ISpyItems> items = Items(objects);
    Lines expected;
    for (int i = 0; i < 15; ++i) expected.push_back("in" + std::to_string(10 + i));
    // Five more are needed to reach 20. By distance: above1 and below1 tie at 0.125, and above
    // goes first; then above2 at 0.25, below3 at 0.375 and above4 at 0.5. below5, at 0.625, stays
    // out.
    for (const char* next : {"above1", "below1", "above2", "below3", "above4"}) expected.push_back(next);
    // The smart pointer is dereferenced so the items are passed by reference.
    EXPECT_EQ(targets.SelectByVisibility(items->GetGroupVisibilities(), *items.operator->()), expected);
    // More than 20 inside are all taken.
    Visibilities(visibility, 9.0f, 21.0f);
    EXPECT_EQ(targets.SelectByVisibility(items->GetGroupVisibilities(), *items.operator->()).size(), 21u);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetsTest, ASubmersionLevelAvoidsTheLocationsRecentGroupsAndNamesItsTargets) {
    LoadLocations(Location("a"), "<Stage mode=\"submersion\" location=\"a\"/>", RandomSettings());
    std::map<std::string, float> visibility;
    const std::string objects = SingleGroups(30, &visibility);
    Visibilities(visibility, 0.0f, 100.0f);
    ::Location* location = Locations::GetInstance()->GetCurrentLocationRecord();
    // These four are remembered on the current location record as found lately, so no seed may
    // pick them.
    for (const char* recent : {"g02", "g07", "g11", "g30"}) location->RememberFoundGroup(recent);
    ObjectSmartPointer<ISpyItems> items =
        Items(objects, "<group name=\"g05\"><numeral value=\"a blue shell\"/></group>");
    targets.SetGroups(Groups());
    std::set<Lines> orders;
    for (uint32_t seed : {2u, 4u, 6u, 8u}) {
        Math::seedRandom(seed);
        panel->received.clear();
        targets.SetModeSubmersion(*items.operator->());
        const Lines groups = TargetGroups();
        // A submersion level has 12 targets; 26 groups are left once the four recent ones are
        // excluded.
        ASSERT_EQ(groups.size(), 12u);
        orders.insert(groups);
        for (const char* recent : {"g02", "g07", "g11", "g30"})
            EXPECT_EQ(std::count(groups.begin(), groups.end(), recent), 0) << recent;
        const Lines posted = Posted();
        // There are 14 messages: the mode, one name for each of the 12 targets, and the final
        // sort.
        ASSERT_EQ(posted.size(), 14u);
        EXPECT_EQ(posted.front(), "Set mode to submersion");
        EXPECT_EQ(posted.back(), "Sort targets");
        for (size_t i = 0; i < groups.size(); ++i)
            EXPECT_EQ(
                posted[i + 1], "Add target name " + (groups[i] == "g05" ? std::string("a blue shell") : groups[i]));
        // Clearing the wanted flags lets the next seed choose from every item again.
        items->ClearWanted();
    }
    // The chosen groups are shuffled: another seed, another order.
    EXPECT_EQ(orders.size(), 4u);
    // Across these tests, GetMode gives 1 for submersion, 2 for diver, 3 for collect and 4 for
    // gold rush.
    EXPECT_EQ(targets.GetMode(), 1);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetsTest, TheVeryFirstLevelPutsTheHintGroupFirst) {
    PS::SetLocalInt("CurrentStage", 0);
    // There are 21 groups: twenty single ones and "stars" with two items, which must lead on stage
    // 0.
    ObjectSmartPointer<ISpyItems> items = Items(SingleGroups(20) + Pic("starfish", "stars") + Pic("star2", "stars"));
    for (uint32_t seed : {1u, 2u, 3u}) {
        Math::seedRandom(seed);
        targets.SetModeSubmersion(*items.operator->());
        ASSERT_EQ(targets.GetTargets().size(), 12u);
        EXPECT_EQ(targets.GetTargets().front()->group, "stars");
        // restItems counts both items of the hint group.
        EXPECT_EQ(targets.GetTargets().front()->restItems, 2);
        items->ClearWanted();
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A level with too few groups for its mode: the recent groups come back, oldest first, and
// then the level is played with the targets it has, each step reported.
TEST_F(TargetsTest, TooFewGroupsBringBackRecentOnesThenFewerTargets) {
    LoadLocations(Location("a"), "<Stage mode=\"submersion\" location=\"a\"/>", RandomSettings());
    ::Location* location = Locations::GetInstance()->GetCurrentLocationRecord();
    // Remembered in this order, g03 is the oldest and g02 the newest.
    for (const char* recent : {"g03", "g01", "g02"}) location->RememberFoundGroup(recent);
    ObjectSmartPointer<ISpyItems> items = Items(SingleGroups(13));
    targets.SetModeSubmersion(*items.operator->());
    Lines groups = TargetGroups();
    std::sort(groups.begin(), groups.end());
    // Of 13 groups, 10 are not recent and 12 are needed, so the two oldest come back (g03, then
    // g01) while g02 stays out.
    EXPECT_EQ(groups, (Lines{"g01", "g03", "g04", "g05", "g06", "g07", "g08", "g09", "g10", "g11", "g12", "g13"}));
    EXPECT_EQ(ReportLines(), (Lines{"Error: Only 10 groups of 12 are not among the location's recent groups: the "
                                    "oldest come back"}));
    reports.Clear();
    items->ClearWanted();
    ObjectSmartPointer<ISpyItems> small = Items(SingleGroups(9));
    // The recent groups are cleared so the second run fails only by count: 9 groups give 9 targets
    // and the assertion report.
    location->ClearRecentGroups();
    targets.SetModeSubmersion(*small.operator->());
    EXPECT_EQ(targets.GetTargets().size(), 9u);
    EXPECT_EQ(ReportLines(), (Lines{"Assertion failed: groupsArray.size() >= 12"}));
}

TEST_F(TargetsTest, ADiverLevelHasTenCyclesOfThreeSingleItems) {
    PS::SetLocalString("CurrentMode", "diver");
    ObjectSmartPointer<ISpyItems> items = Items(SingleGroups(40) + Pic("pair1", "pair") + Pic("pair2", "pair"));
    // Zeroing the diver counter starts the count of cycles and is the first message posted.
    targets.ZeroDiverCounter();
    for (int cycle = 1; cycle <= 10; ++cycle) {
        // Each of the ten cycles succeeds and picks three single-item groups from the 40.
        ASSERT_TRUE(targets.SetModeDiver(*items.operator->())) << cycle;
        const Lines groups = TargetGroups();
        ASSERT_EQ(groups.size(), 3u);
        EXPECT_EQ(std::count(groups.begin(), groups.end(), "pair"), 0);  // two items: never a diver target
    }
    const Lines before = TargetGroups();
    std::set<std::string> wanted;
    for (const ObjectSmartPointer<ISpyItem>& item : items->GetItems())
        if (item->wanted) wanted.insert(item->GetId());
    // An eleventh call fails and leaves the targets and the wanted flags exactly as the tenth
    // cycle set them.
    EXPECT_FALSE(targets.SetModeDiver(*items.operator->()));
    EXPECT_EQ(TargetGroups(), before);
    std::set<std::string> wantedAfter;
    for (const ObjectSmartPointer<ISpyItem>& item : items->GetItems())
        if (item->wanted) wantedAfter.insert(item->GetId());
    EXPECT_EQ(wantedAfter, wanted);
    EXPECT_EQ(wanted.size(), 3u);
    EXPECT_EQ(targets.GetMode(), 2);
    const Lines posted = Posted();
    EXPECT_EQ(posted.front(), "Zero diver counter");
    // Every successful cycle posts the mode once, so ten cycles post it ten times.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "Set mode to diver"), 10);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetsTest, AGoldRushLevelCollectsEveryPieceInOneTarget) {
    PS::SetLocalString("CurrentMode", "goldrush");
    // The money prefix and suffix wrap the amount shown in the gold target's text.
    Texts({{"MoneyPrefix", "$"}, {"MoneySuffix", " pearls"}});
    std::string coins;
    for (int i = 1; i <= 7; ++i) coins += Pic("coin" + std::to_string(i), "coin" + std::to_string(i));
    ObjectSmartPointer<ISpyItems> items = Items(coins);
    targets.SetModeGoldRush(*items.operator->());
    ASSERT_EQ(targets.GetTargets().size(), 1u);
    const ISpyTarget& gold = *targets.GetTargets().front().operator->();
    EXPECT_EQ(gold.group, "GOLD!!!");
    EXPECT_EQ(gold.restItems, 7);
    // Seven pieces give $140, which is 20 for each piece, written between the prefix and the
    // suffix.
    EXPECT_EQ(gold.text, "$140 pearls rest");
    // The overall money message carries the piece count, 7, not the amount.
    EXPECT_EQ(Posted(), (Lines{"Set mode to goldrush", "Add target name $140 pearls rest", "set overall money to 7"}));
    EXPECT_EQ(targets.GetMode(), 4);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(TargetsTest, ACollectorLevelIsOneGroupOfTen) {
    PS::SetLocalString("CurrentMode", "collector");
    std::string shells;
    // All ten shells share one group, so the collector target counts ten items.
    for (int i = 1; i <= 10; ++i) shells += Pic("s" + std::to_string(i), "shells");
    // The disabled rock with no group is not counted among the target's items.
    ObjectSmartPointer<ISpyItems> items = Items(shells + Pic("rock", "", "enabled=\"false\""),
        "<group name=\"shells\">" +
            std::string("<numeral value=\"1\"/><numeral value=\"2\"/><numeral value=\"3\"/><numeral value=\"4\"/>"
                        "<numeral value=\"5\"/><numeral value=\"6\"/><numeral value=\"7\"/><numeral value=\"8\"/>"
                        "<numeral value=\"9\"/><numeral value=\"ten shells\"/></group>"));
    targets.SetGroups(Groups());
    targets.SetModeCollect(*items.operator->());
    ASSERT_EQ(targets.GetTargets().size(), 1u);
    EXPECT_EQ(targets.GetTargets().front()->restItems, 10);
    // The target is named by the group's tenth numeral, "ten shells", matching its ten items.
    EXPECT_EQ(Posted(), (Lines{"Set mode to collect", "Add target name ten shells"}));
    EXPECT_EQ(targets.GetMode(), 3);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace
