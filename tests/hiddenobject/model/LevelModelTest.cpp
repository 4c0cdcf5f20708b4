// A level file made into a level: items, their groups, hint items, the shine geometry and the
// names of the groups.
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"

#include "core/math/Math.h"
#include "core/storage/PermanentStorage.h"
#include "hiddenobject/support/LevelFixture.h"

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

class LevelModelTest : public LevelFixture {
protected:
    // Find searches linearly and gives nullptr when no item has the id.
    static ObjectSmartPointer<ISpyItem> Find(const ISpyItems& items, const std::string& id) {
        for (const ObjectSmartPointer<ISpyItem>& item : items.GetItems())
            if (item->GetId() == id) return item;
        return nullptr;
    }
    // Ids keeps the list's order, so the comparisons below also check order.
    static Lines Ids(const std::list<ObjectSmartPointer<ISpyItem>>& list) {
        Lines ids;
        for (const ObjectSmartPointer<ISpyItem>& item : list) ids.push_back(item->GetId());
        return ids;
    }
};

// Pic takes an id, a group and extra attributes. Item "1" keeps its group "fish" over its name.
// Item "2" has an empty group and falls back to its name "shell". "crab" has neither, so its id is
// used. The group names come out in alphabetical order.
TEST_F(LevelModelTest, AnItemsGroupIsItsGroupElseItsNameElseItsId) {
    ObjectSmartPointer<ISpyItems> items =
        Items(Pic("1", "fish", "name=\"shell\"") + Pic("2", "", "name=\"shell\"") + Pic("crab", ""));
    EXPECT_EQ(Find(*items.operator->(), "1")->GetGroup(), "fish");
    EXPECT_EQ(Find(*items.operator->(), "2")->GetGroup(), "shell");
    EXPECT_EQ(Find(*items.operator->(), "crab")->GetGroup(), "crab");
    EXPECT_EQ(items->GetGroupNames(), (Lines{"crab", "fish", "shell"}));
    // Drawn back to front: the file lists them front to back.
    EXPECT_EQ(Ids(items->GetItems()), (Lines{"crab", "2", "1"}));
    // The streamed front() is evaluated only when the expectation fails, and then the list holds
    // at least one text.
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The script answers NaN for "a", minus infinity for "b" and 9 for "c". Both non-finite answers
// are reported and become 0. "crabs" is the least of 0 and 9, so 0, and "shells" is 0.
TEST_F(LevelModelTest, AVisibilityThatIsNoNumberIsReportedAndTakenAsZero) {
    Visibilities({}, 0.0f, 100.0f);
    Script("function GetVisibilityOfObject(id) if id == 'a' then return 0/0 end if id == 'b' then return -1/0 end "
           "return 9 end");
    ObjectSmartPointer<ISpyItems> items = Items(Pic("a", "shells") + Pic("b", "crabs") + Pic("c", "crabs"));
    EXPECT_EQ(items->GetGroupVisibilities(), (std::map<std::string, float>{{"crabs", 0.0f}, {"shells", 0.0f}}));
    EXPECT_EQ(reports.Count(), 2u);
    EXPECT_TRUE(reports.Contains("GetVisibilityOfObject answered no number for the object \"a\""));
}

// "b" has alpha 0, so it is not shown, yet it is enabled and counts among the two items
// MarkGroupWanted marks. "shells" takes min(5, 3) = 3. Hint 4 is neither shown nor enabled, and
// asking for zero or a negative count of hints releases none.
TEST_F(LevelModelTest, AnInvisibleEnabledItemStaysATargetAndHintsWaitForTheirRelease) {
    Visibilities({{"a", 5.0f}, {"b", 3.0f}, {"c", 9.0f}}, 0.0f, 100.0f);
    ObjectSmartPointer<ISpyItems> items =
        Items(Pic("a", "shells") + Pic("b", "shells", "alpha=\"0\"") + Pic("c", "crabs") + Hint(4));
    const ObjectSmartPointer<ISpyItem> hidden = Find(*items.operator->(), "b");
    EXPECT_FALSE(hidden->_doShow);
    EXPECT_TRUE(hidden->IsEnabled());
    EXPECT_EQ(items->MarkGroupWanted("shells", 0), 2);
    EXPECT_TRUE(hidden->wanted);
    // The group is as visible as its least visible item; hints count for nothing.
    EXPECT_EQ(items->GetGroupVisibilities(), (std::map<std::string, float>{{"crabs", 9.0f}, {"shells", 3.0f}}));
    const ObjectSmartPointer<ISpyItem> hint = Find(*items.operator->(), "4");
    EXPECT_FALSE(hint->_doShow);
    EXPECT_FALSE(hint->IsEnabled());
    items->ShowHints(0);
    items->ShowHints(-2);
    EXPECT_TRUE(items->GetShownHints().empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Hints 3, 7 and 12 released from 7: two give 7 and 12, three wrap round to 3.
TEST_F(LevelModelTest, HintsAreReleasedInTurnFromTheRandomStart) {
    // The file lists the hints as 12, 3, 7; the release runs upward in number from the start and
    // wraps. The loop tries seeds 1 to 99 until the random start is hint 7; the ASSERT stops the
    // test if none gives it.
    const std::string objects = Hint(12) + Hint(3) + Hint(7) + Pic("a", "shells");
    for (int count : {2, 3, 5}) {
        ObjectSmartPointer<ISpyItems> items;
        for (uint32_t seed = 1; seed < 100; ++seed) {
            Math::seedRandom(seed);
            items = Items(objects);
            if (items->GetCurrentHorseNumber() == 7) break;
        }
        ASSERT_EQ(items->GetCurrentHorseNumber(), 7);
        items->ShowHints(count);
        // Asking for 5 gives the same three as 3, so each hint is released at most once.
        const Lines expected = count == 2 ? Lines{"7", "12"} : Lines{"7", "12", "3"};
        EXPECT_EQ(Ids(items->GetShownHints()), expected) << count;
        for (const ObjectSmartPointer<ISpyItem>& hint : items->GetShownHints()) EXPECT_TRUE(hint->_doShow);
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The corners of a 10 x 10 picture, half size 5: (-5, -5), (4, -5), (-5, 4), (4, 4), measured
// from the line y = x + 1000: |x - y + 1000| / sqrt(2).
TEST_F(LevelModelTest, TheShineDistancesOfAPictureByHand) {
    ObjectSmartPointer<ISpyItems> items = Items(Pic("a", "shells") + Pic("b", "shells", "angle=\"90\" xZoom=\"2\""));
    const ObjectSmartPointer<ISpyItem> plain = Find(*items.operator->(), "a");
    const float root2 = std::sqrt(2.0f);
    // Traced: corner (4, -5) gives |4 + 5 + 1000| = 1009 and (-5, 4) gives |-5 - 4 + 1000| = 991;
    // the first and last corners give 1000.
    const float expected[4] = {1000 / root2, 1009 / root2, 991 / root2, 1000 / root2};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(plain->shineDistances[i], expected[i], 1e-3f) << i;
    // The max and min are the largest and smallest of the four corner distances.
    EXPECT_NEAR(plain->_shineDistMax, 1009 / root2, 1e-3f);
    EXPECT_NEAR(plain->_shineDistMin, 991 / root2, 1e-3f);
    // Turned a quarter counter-clockwise, then stretched twice in x: (-5, -5) -> (5, -5) ->
    // (10, -5); (4, -5) -> (5, 4) -> (10, 4); (-5, 4) -> (-4, -5) -> (-8, -5); (4, 4) -> (-8, 4).
    const ObjectSmartPointer<ISpyItem> turned = Find(*items.operator->(), "b");
    // Traced from the transformed corners: (10, -5) gives 1015, (10, 4) gives 1006, (-8, -5) gives
    // 997 and (-8, 4) gives 988, each over sqrt(2).
    const float turnedExpected[4] = {1015 / root2, 1006 / root2, 997 / root2, 988 / root2};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(turned->shineDistances[i], turnedExpected[i], 1e-3f) << i;
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The second argument to Items carries the group definitions. Numeral n serves a count of n items.
TEST_F(LevelModelTest, GroupNamesCountTheirItems) {
    Items(
        Pic("a", "shell"), "<group name=\"shell\"><numeral value=\"a shell\"/><numeral value=\"two shells\"/></group>");
    const ObjectSmartPointer<ISpyGroups> groups = Groups();
    EXPECT_EQ(groups->GetName("shell", 1), "a shell");
    EXPECT_EQ(groups->GetName("shell", 2), "two shells");
    EXPECT_EQ(groups->GetName("crab", 1), "crab");  // no numerals: the group's own name, quietly
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // More items than numerals: reported, and the group's name rather than a text past the end.
    EXPECT_EQ(groups->GetName("shell", 3), "shell");
    EXPECT_EQ(groups->GetName("crab", 2), "crab");
    // The assertion comes from "shell" with 3 items. The error comes from "crab" with 2, so a
    // group without numerals is quiet for one item and reported for more.
    EXPECT_EQ(ReportLines(),
        (Lines{"Assertion failed: nItems <= static_cast<int>(iter->second.size())",
            "Error: Group not found. Dump: nItems = 2, groupName = crab, locale = English, filename = level1.xml"}));
}

}  // namespace
