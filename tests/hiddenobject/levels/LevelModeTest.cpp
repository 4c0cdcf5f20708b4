// The level modes in every form the hidden-object parts keep them, and the mode tests over the
// active player's "CurrentMode".
#include "hiddenobject/levels/LevelMode.h"

#include "core/storage/PermanentStorage.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each mode's forms need not match: gold rush is "goldrush" when stored, "gold" in play counts and
// "gold rush" on the panel.
TEST(LevelMode, EachFormMapsEachMode) {
    struct Case {
        LevelMode mode;
        const char* name;
        int targetsMode;
        int playCountSlot;
        const char* playsCountAttribute;
        const char* panelName;
        bool choosesByVisibility;
        bool alwaysTimed;
    } cases[] = {
        {LevelMode::Submersion, "submersion", 1, 0, "classic", "submersion", true, false},
        {LevelMode::Diver, "diver", 2, 1, "diver", "diver", true, false},
        {LevelMode::Collector, "collector", 3, 3, "collector", "collector", false, false},
        {LevelMode::GoldRush, "goldrush", 4, 2, "gold", "gold rush", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(levelmode::ToName(c.mode), c.name);
        // Starting from Submersion means the Submersion row can only check the result, not that
        // FromName wrote to it.
        LevelMode parsed = LevelMode::Submersion;
        EXPECT_TRUE(levelmode::FromName(c.name, parsed));
        EXPECT_EQ(parsed, c.mode);
        EXPECT_EQ(levelmode::ToTargetsMode(c.mode), c.targetsMode);
        EXPECT_EQ(levelmode::ToPlayCountSlot(c.mode), c.playCountSlot);
        EXPECT_STREQ(levelmode::ToPlaysCountAttribute(c.mode), c.playsCountAttribute);
        EXPECT_STREQ(levelmode::ToPanelName(c.mode), c.panelName);
        EXPECT_EQ(levelmode::ChoosesByVisibility(c.mode), c.choosesByVisibility);
        EXPECT_EQ(levelmode::IsAlwaysTimed(c.mode), c.alwaysTimed);
    }
    // The saved counts' and the panel's words are no stored mode names.
    for (const char* other : {"classic", "gold rush", "gold", "Submersion", ""}) {
        // Starting from Diver shows a failed FromName leaves its output as it was. Names are
        // matched exactly, so "Submersion" and the empty string are refused, as are the other
        // forms' words.
        LevelMode untouched = LevelMode::Diver;
        EXPECT_FALSE(levelmode::FromName(other, untouched)) << other;
        EXPECT_EQ(untouched, LevelMode::Diver);
    }
}

TEST(LevelMode, TheQuestionsFollowCurrentMode) {
    TempDir dir;
    TempStore store(dir.Path());
    // A store with an active player and no "CurrentMode" yet.
    store.Load("<Storage><Globals/><Player name=\"Tester\"/><ActivePlayer name=\"Tester\"/></Storage>");
    // Both answers are encoded as two characters: "V" for choosing by visibility and "T" for
    // always timed.
    const auto tests = [] {
        return std::string(CurrentModeChoosesByVisibility() ? "V" : "-") + (CurrentModeIsAlwaysTimed() ? "T" : "-");
    };
    EXPECT_EQ(tests(), "--");  // no "CurrentMode" yet
    for (const auto& c : {std::make_pair("submersion", "V-"), std::make_pair("diver", "V-"),
             std::make_pair("collector", "--"), std::make_pair("goldrush", "-T"), std::make_pair("gold rush", "--")}) {
        PermanentStorage::SetLocalString("CurrentMode", c.first);
        EXPECT_EQ(tests(), c.second) << c.first;
    }
}

}  // namespace
