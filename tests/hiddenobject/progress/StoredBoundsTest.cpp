// Every stored number the game reads as a count, an index, a size or an amount it sums is handed
// out within its range, whoever asks: a save's absurd value is reported where it stands in the
// file (the file, the element, the attribute), held at the nearest end of its range and saved so.
#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/storage/StoredNumberBounds.h"
#include "hiddenobject/progress/HiddenObjectProgress.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

class StoredBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerProgress::RegisterBounds();
        HiddenObjectProgress::RegisterBounds();
        GameplayConst::GetConstants().SetInt("MaxHints", 5);
    }
    void TearDown() override {
        store.Close();
        GameplayConst::GetConstants().Clear();
        StoredNumberBounds::Clear();
        EXPECT_EQ(reports.Texts(), std::vector<std::string>());
    }

    // A store whose player "Ann" holds the one variable.
    void LoadOne(const std::string& name, const std::string& type, const std::string& value) {
        store.Load("<Storage><Globals/><Player name=\"Ann\"><Variable name=\"" + name + "\" type=\"" + type +
                   "\" value=\"" + value + "\"/></Player><ActivePlayer name=\"Ann\"/></Storage>");
    }

    TempDir dir;
    TempStore store{dir.Path()};
    CapturedReports reports;
};

TEST_F(StoredBoundsTest, EveryBoundedNumberIsHandedOutWithinItsRange) {
    struct Case {
        const char* name;
        const char* type;
        const char* stored;
        double read;
    };
    const Case cases[] = {
        {"nHints", "int", "2147483647", 5},
        {"nHints", "int", "-1", 0},
        {"Current tutorial messages", "int", "2147483647", 1000},
        {"Current tutorial messages", "int", "-2147483648", 0},
        {"Money", "int", "2147483647", PlayerProgress::kMaxAmount},
        {"Money", "int", "-1", 0},
        {"All money from start", "int", "2147483647", PlayerProgress::kMaxAmount},
        {"Ideal money", "int", "-2147483648", 0},
        {"2 FishCost", "int", "2147483647", PlayerProgress::kMaxAmount},
        {"1 BeautyCost", "int", "-1", 0},
        {"3 ComfortCost", "int", "2000000000", PlayerProgress::kMaxAmount},
        {"LevelNumber", "int", "2147483647", PlayerProgress::kMaxAmount},
        {"Levels lost", "int", "-1", 0},
        {"CurrentN", "int", "2147483647", PlayerProgress::kMaxAmount},
        {"1 SameItemsBougthCounter", "int", "2147483647", PlayerProgress::kMaxAmount},
        {"CurrentStage", "int", "2147483647", 1000000},
        {"CurrentStage", "int", "-1", 0},
        {"NTip", "int", "2147483647", 100000},
        {"NTip", "int", "-5", 0},
        {"2 FishIndicator", "float", "1e30", 2},
        {"1 BeautyIndicator", "float", "-1", 0},
        {"3 ComfortIndicator", "float", "3.5", 2},
        {"Player in game time", "float", "-1e30", 0},
        {"Player in game time", "float", "3e38", PlayerProgress::kMaxAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.stored);
        LoadOne(c.name, c.type, c.stored);
        const bool isInt = std::string(c.type) == "int";
        const auto read = [&] { return isInt ? double(PS::GetLocalInt(c.name)) : double(PS::GetLocalFloat(c.name)); };
        EXPECT_EQ(read(), c.read);
        ASSERT_EQ(reports.Count(), 1u) << ::testing::PrintToString(reports.Texts());
        EXPECT_TRUE(
            reports.Contains("In " + store.StorageFile() + ", element Storage/Player[@name=\"Ann\"]/Variable[@name=\"" +
                             c.name + "\"], attribute \"value\" = "))
            << reports.Texts()[0];
        EXPECT_TRUE(reports.Contains("lies outside")) << reports.Texts()[0];
        reports.Clear();
        // The sound value stands in the store: read again, and by the "or default" read, it is
        // what it is without a word, and it is what the file gets.
        EXPECT_EQ(read(), c.read);
        EXPECT_EQ(
            isInt ? double(PS::GetLocalIntOrDef(c.name, 1)) : double(PS::GetLocalFloatOrDef(c.name, 1.0f)), c.read);
        EXPECT_EQ(reports.Count(), 0u);
        PS::Save();
        if (isInt) {
            EXPECT_NE(dir.Read("Storage.xml")
                          .find(std::string("name=\"") + c.name + "\" type=\"int\" value=\"" +
                                std::to_string(int(c.read)) + "\""),
                std::string::npos);
        }
    }
}

// A number within its range, and every number without one, is handed out as it is stored.
TEST_F(StoredBoundsTest, NumbersWithinTheirRangeOrWithoutOneAreLeftAlone) {
    store.Load("<Storage><Globals><Variable name=\"nHints\" type=\"int\" value=\"99\"/></Globals><Player name=\"Ann\">"
               "<Variable name=\"nHints\" type=\"int\" value=\"4\"/><Variable name=\"Money\" type=\"int\" "
               "value=\"1000000000\"/><Variable name=\"Spam Time\" type=\"int\" value=\"2147483647\"/>"
               "<Variable name=\"a FishCost\" type=\"int\" value=\"-9\"/><Variable name=\"1 FishIndicator\" "
               "type=\"float\" value=\"1.5\"/></Player><ActivePlayer name=\"Ann\"/></Storage>");
    EXPECT_EQ(PS::GetLocalInt("nHints"), 4);
    EXPECT_EQ(PlayerProgress::Money().Get(), 1000000000);
    EXPECT_EQ(PS::GetLocalInt("Spam Time"), 2147483647);
    EXPECT_EQ(PS::GetLocalInt("a FishCost"), -9);  // no tank's number before the name
    EXPECT_EQ(PlayerProgress::FishIndicator("1").Get(), 1.5f);
    EXPECT_EQ(PS::GetGlobalInt("nHints"), 99);  // the globals have no ranges
    // With fewer hints allowed by the constants, the same save holds fewer.
    GameplayConst::GetConstants().SetInt("MaxHints", 2);
    EXPECT_EQ(PlayerProgress::Hints().GetOrStore(3), 2);
    EXPECT_TRUE(reports.Contains("lies outside 0 .. 2 (a seahorse is made for every hint"));
    reports.Clear();
}

// A stored int too large for an int keeps its sign: one below the int's range is held at the
// int's low end and then, where the number has a range, at that range's low end. Money saved as
// minus a hundred thousand million is no fortune.
TEST_F(StoredBoundsTest, AnIntBeyondTheIntRangeIsHeldAtTheEndOnItsOwnSide) {
    const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
    const struct Case {
        const char* name;
        const char* stored;
        int beyondInt;  // what the int's range makes of it
        int read;       // and the number's own range
    } cases[] = {
        {"Spam Time", "-99999999999", lowest, lowest},
        {"Spam Time", "-2147483649", lowest, lowest},
        {"Spam Time", "99999999999", highest, highest},
        {"Money", "-99999999999", lowest, 0},
        {"nHints", "-2147483649", lowest, 0},
        {"Money", "2147483648", highest, PlayerProgress::kMaxAmount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.stored);
        LoadOne(c.name, "int", c.stored);
        EXPECT_TRUE(
            reports.Contains(std::string("The stored variable \"") + c.name + "\" of player \"Ann\" holds \"" +
                             c.stored + "\", beyond the range of an int; it is read as " + std::to_string(c.beyondInt)))
            << ::testing::PrintToString(reports.Texts());
        EXPECT_EQ(PS::GetLocalInt(c.name), c.read);
        // A number with a range of its own is reported once more, where it is handed out.
        EXPECT_EQ(reports.Contains("lies outside"), c.read != c.beyondInt) << ::testing::PrintToString(reports.Texts());
        reports.Clear();
        PS::Save();
    }
}

// However many hints the constants allow, a player holds a hundred at most: a seahorse is made
// for every hint, and constants that came with a download may allow any number.
TEST_F(StoredBoundsTest, HintsAreHeldAtAHundredWhateverTheConstantsAllow) {
    for (const int allowed : {100, 1000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(allowed);
        GameplayConst::GetConstants().SetInt("MaxHints", allowed);
        LoadOne("nHints", "int", "1000000");
        EXPECT_EQ(PS::GetLocalInt("nHints"), 100);
        EXPECT_TRUE(reports.Contains("attribute \"value\" = 1000000 lies outside 0 .. 100 (a seahorse is made"))
            << ::testing::PrintToString(reports.Texts());
        reports.Clear();
        PS::Save();
    }
}

}  // namespace
