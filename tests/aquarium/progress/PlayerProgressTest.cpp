/*
 * Checks that PlayerProgress reads an existing save under the keys it was stored with, and how its
 * reads and writes differ on missing values. Each test gets a fresh temporary directory and store,
 * and any report raised is captured. TearDown closes the store and then expects no reports at all,
 * so a test that provokes a report on purpose must clear it first.
 */
#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A player's save as the game has always written it, typos in the stored names included.
const char* const kOldSave = "<Storage><Globals/><ActivePlayer name=\"Ann\"/><Player name=\"Ann\">"
                             "<Variable name=\"Money\" type=\"int\" value=\"120\"/>"
                             "<Variable name=\"Current Tank\" type=\"string\" value=\"2\"/>"
                             "<Variable name=\"2 BeautyCost\" type=\"int\" value=\"45\"/>"
                             "<Variable name=\"2 ComfortIndicator\" type=\"float\" value=\"1.000000e+000/0x3F800000\"/>"
                             "<Variable name=\"2 Cup\" type=\"string\" value=\"Silver\"/>"
                             "<Variable name=\"1 Cup Last Show\" type=\"string\" value=\"Gold\"/>"
                             "<Variable name=\"2 cup showen effect\" type=\"string\" value=\"Silver\"/>"
                             "<Variable name=\"3 tank unlocked\" type=\"bool\" value=\"true\"/>"
                             "<Variable name=\"2 LastItemBougth\" type=\"string\" value=\"fish guppy\"/>"
                             "<Variable name=\"2 SameItemsBougthCounter\" type=\"int\" value=\"3\"/>"
                             "<Variable name=\"inTutorial\" type=\"bool\" value=\"true\"/>"
                             "<Variable name=\"Current tutorial messages\" type=\"int\" value=\"9\"/>"
                             "<Variable name=\"CurrentStage\" type=\"int\" value=\"4\"/>"
                             "<Variable name=\"CurrentMode\" type=\"string\" value=\"diver\"/>"
                             "<Variable name=\"nHints\" type=\"int\" value=\"5\"/>"
                             "<Variable name=\"oldLevelMoneyValue\" type=\"int\" value=\"7\"/>"
                             "</Player></Storage>";

class PlayerProgressTest : public ::testing::Test {
protected:
    // The store is closed before the check, so reports raised while closing count as failures too.
    void TearDown() override {
        store.Close();
        EXPECT_EQ(reports.Texts(), std::vector<std::string>());
    }

    // The store is built from dir.Path(). Members are set up in the order they are declared, so
    // dir must stay above store.
    TempDir dir;
    TempStore store{dir.Path()};
    CapturedReports reports;
};

}  // namespace

// Renaming a stored key (even mending its typo) would lose what every player has saved under it.
TEST_F(PlayerProgressTest, AnOldSaveReadsUnderEveryKey) {
    // Every case below reads from this one save, whose tank-scoped keys put the tank's name before
    // the key.
    store.Load(kOldSave);
    using PP = PlayerProgress;
    // Each read is turned into a string so that ints, floats, strings and bools compare alike. A
    // bool true prints as "1" through std::to_string.
    const struct Case {
        const char* what;
        std::function<std::string()> read;
        std::string expected;
    } cases[] = {
        {"money", [] { return std::to_string(PP::Money().Get()); }, "120"},
        {"current tank", [] { return PP::CurrentTank().Get(); }, "2"},
        {"spent", [] { return std::to_string(PP::BeautyCost("2").Get()); }, "45"},
        {"indicator", [] { return std::to_string(PP::ComfortIndicator("2").Get()); }, std::to_string(1.0f)},
        {"cup", [] { return PP::Cup("2").Get(); }, "Silver"},
        {"cup last shown", [] { return PP::CupLastShow("1").Get(); }, "Gold"},
        {"cup effect shown", [] { return PP::CupShownEffect("2").Get(); }, "Silver"},
        {"unlocked", [] { return std::to_string(PP::TankUnlocked("3").Get()); }, "1"},
        {"last item bought", [] { return PP::LastItemBought("2").Get(); }, "fish guppy"},
        {"same items", [] { return std::to_string(PP::SameItemsBoughtCounter("2").Get()); }, "3"},
        {"tutorial", [] { return std::to_string(PP::InTutorial().Get()); }, "1"},
        {"tutorial message", [] { return std::to_string(PP::CurrentTutorialMessage().Get()); }, "9"},
        {"stage", [] { return std::to_string(PP::CurrentStage().Get()); }, "4"},
        {"mode", [] { return PP::CurrentMode().Get(); }, "diver"},
        {"hints", [] { return std::to_string(PP::Hints().Get()); }, "5"},
        {"money shown", [] { return std::to_string(PP::OldLevelMoney().Get()); }, "7"},
    };
    // The case's label is added to a failed expectation to name the key that read wrong.
    for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
}

// The three reads differ in what they leave behind: only GetOrStore makes the value exist, and
// only Get of a missing value is an error.
TEST_F(PlayerProgressTest, OnlyGetOrStoreWritesAMissingValue) {
    store.Load(kOldSave);
    // GetIfDefined hands back the default without writing it, as the next line checks.
    EXPECT_EQ(PlayerProgress::Cup("3").GetIfDefined("None"), "None");
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("3 Cup"));
    // GetOrStore writes the default when the value is missing, so "3 Cup" now exists with "None".
    EXPECT_EQ(PlayerProgress::Cup("3").GetOrStore("None"), "None");
    EXPECT_EQ(PermanentStorage::GetLocalString("3 Cup"), "None");
    // An existing value wins over the default: tank 2 still reads "Silver".
    EXPECT_EQ(PlayerProgress::Cup("2").GetOrStore("None"), "Silver");

    // Get of a missing value raises exactly one report. It is cleared here so TearDown does not
    // fail, and the read stores nothing.
    PlayerProgress::LevelMoney().Get();
    EXPECT_EQ(reports.Texts().size(), 1u);
    reports.Clear();
    EXPECT_FALSE(PlayerProgress::LevelMoney().IsDefined());

    // LevelMoney is stored under the "temp:" key, and Undef removes it again.
    PlayerProgress::LevelMoney().Set(30);
    EXPECT_EQ(PermanentStorage::GetLocalInt("temp:Level money"), 30);
    PlayerProgress::LevelMoney().Undef();
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("temp:Level money"));
}
