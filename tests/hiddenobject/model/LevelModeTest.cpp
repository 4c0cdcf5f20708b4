// The level modes in every form the hidden-object parts keep them, and the mode tests over the
// active player's "CurrentMode".
#include "hiddenobject/model/LevelMode.h"

#include "core/storage/PermanentStorage.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row ties one mode to all its forms. The targets mode is always one above the field index (0
// to 3 gives 1 to 4). The play count slot follows that order except that Collector and GoldRush
// swap slots 3 and 2. The saved-count and panel words differ from the stored name for Submersion
// ("classic") and GoldRush ("gold", "gold rush").
TEST(LevelMode, EachFormMapsEachMode) {
    struct Case {
        LevelMode mode;
        const char* name;
        int fieldIndex;
        int targetsMode;
        int playCountSlot;
        const char* playsCountAttribute;
        const char* panelName;
    } cases[] = {
        {LevelMode::Submersion, "submersion", 0, 1, 0, "classic", "submersion"},
        {LevelMode::Diver, "diver", 1, 2, 1, "diver", "diver"},
        {LevelMode::Collector, "collector", 2, 3, 3, "collector", "collector"},
        {LevelMode::GoldRush, "goldrush", 3, 4, 2, "gold", "gold rush"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(levelmode::ToName(c.mode), c.name);
        // The value starts at Submersion, so for the three other rows the equality check proves
        // that FromName wrote the mode; for the Submersion row only the true return shows that it
        // parsed.
        LevelMode parsed = LevelMode::Submersion;
        EXPECT_TRUE(levelmode::FromName(c.name, parsed));
        EXPECT_EQ(parsed, c.mode);
        EXPECT_EQ(levelmode::ToFieldIndex(c.mode), c.fieldIndex);
        EXPECT_EQ(levelmode::ToTargetsMode(c.mode), c.targetsMode);
        EXPECT_EQ(levelmode::ToPlayCountSlot(c.mode), c.playCountSlot);
        EXPECT_STREQ(levelmode::ToPlaysCountAttribute(c.mode), c.playsCountAttribute);
        EXPECT_STREQ(levelmode::ToPanelName(c.mode), c.panelName);
    }
    // The saved counts' and the panel's words are no stored mode names.
    for (const char* other : {"classic", "gold rush", "gold", "Submersion", ""}) {
        // Starting at Diver lets the next check prove that a failed FromName leaves its output as
        // it was. The list shows that matching is case-sensitive ("Submersion") and that an empty
        // name fails.
        LevelMode untouched = LevelMode::Diver;
        EXPECT_FALSE(levelmode::FromName(other, untouched)) << other;
        EXPECT_EQ(untouched, LevelMode::Diver);
    }
}

TEST(LevelMode, TheTestsFollowCurrentMode) {
    TempDir dir;
    TempStore store(dir.Path());
    // A single active player with no local values, so every mode test starts from an absent
    // "CurrentMode".
    store.Load("<Storage><Globals/><Player name=\"Tester\"/><ActivePlayer name=\"Tester\"/></Storage>");
    const auto tests = [] {
        return std::string(IsSubmersion() ? "S" : "-") + (IsDiver() ? "D" : "-") + (IsCollector() ? "C" : "-") +
               (IsGoldRush() ? "G" : "-");
    };
    EXPECT_EQ(tests(), "----");  // no "CurrentMode" yet
    // Each stored name turns on exactly one letter; the panel's "gold rush" matches no mode, so
    // all four tests go false again.
    for (const auto& c :
        {std::make_pair("submersion", "S---"), std::make_pair("diver", "-D--"), std::make_pair("collector", "--C-"),
            std::make_pair("goldrush", "---G"), std::make_pair("gold rush", "----")}) {
        // Each call overwrites the previous value, so only the mode set last may show.
        PermanentStorage::SetLocalString("CurrentMode", c.first);
        EXPECT_EQ(tests(), c.second) << c.first;
    }
}

}  // namespace
