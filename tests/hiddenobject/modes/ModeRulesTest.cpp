// The rules of each level mode: found by the mode and by the player's "CurrentMode", the price
// rule a find pays by, and the level each mode plays: its file, its time and its description.
#include "hiddenobject/modes/ModeRules.h"

#include "core/storage/PermanentStorage.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

namespace PS = PermanentStorage;

namespace {

// All setup, the script, the constants and the reports come from HiddenObjectFixture.
class ModeRulesTest : public HiddenObjectFixture {};

// Of hands back the same object on every call, which is why the address comparison with
// OfCurrentMode works.
TEST_F(ModeRulesTest, EachModeHasRulesOfItsOwnAndCurrentModeChoosesThem) {
    EXPECT_EQ(ModeRules::OfCurrentMode(), nullptr);  // no "CurrentMode" yet
    for (LevelMode mode : levelmode::kAll) {
        EXPECT_EQ(ModeRules::Of(mode).GetMode(), mode) << levelmode::ToName(mode);
        PS::SetLocalString("CurrentMode", levelmode::ToName(mode));
        EXPECT_EQ(ModeRules::OfCurrentMode(), &ModeRules::Of(mode)) << levelmode::ToName(mode);
    }
    PS::SetLocalString("CurrentMode", "gold rush");  // the panel's word, no stored name
    EXPECT_EQ(ModeRules::OfCurrentMode(), nullptr);
}

// GetNextPrice(2) with price 10 gives 20, and the level money is 5 + 20 = 25 in each of the three
// non-gold modes, which leave the gold total at 0.
TEST_F(ModeRulesTest, AFindPaysAWholeShownPriceButGoldAddsUpFractionsQuietly) {
    Script("function GetNextPrice(found) return price * found end");
    Script("price = 10");
    float gold = 0.0f;
    for (LevelMode mode : {LevelMode::Submersion, LevelMode::Diver, LevelMode::Collector}) {
        const ModeRules::FindPayment paid = ModeRules::Of(mode).PayFind(2, 5, gold);
        EXPECT_EQ(paid.levelMoney, 25) << levelmode::ToName(mode);
        EXPECT_EQ(paid.price, 20) << levelmode::ToName(mode);
        EXPECT_TRUE(paid.showsPrice) << levelmode::ToName(mode);
    }
    EXPECT_EQ(gold, 0.0f);
    Script("price = 0.3");
    const ModeRules& goldRush = ModeRules::Of(LevelMode::GoldRush);
    // In GoldRush the second argument does not enter the level money. The gold total grows by
    // price × found: 0.3, then 0.9, then 1.2. The level money follows that total as asserted, 0
    // then 1 then 1, and no price is shown.
    EXPECT_EQ(goldRush.PayFind(1, 99, gold).levelMoney, 0);  // 0.3
    EXPECT_EQ(goldRush.PayFind(2, 99, gold).levelMoney, 1);  // 0.9
    const ModeRules::FindPayment paid = goldRush.PayFind(1, 99, gold);
    EXPECT_FLOAT_EQ(gold, 1.2f);
    EXPECT_EQ(paid.levelMoney, 1);
    EXPECT_FALSE(paid.showsPrice);
}

TEST_F(ModeRulesTest, EachModePlaysItsOwnLevelFileTimeAndDescription) {
    // Diver's time is looked up per found count: "TimeToLevelDiver" followed by the number, so 0
    // and 2 each need their own variable.
    Constants("<Variable name=\"TimeToLevelSubmersion\" type=\"float\" value=\"300\"/>"
              "<Variable name=\"TimeToLevelDiver0\" type=\"float\" value=\"40\"/>"
              "<Variable name=\"TimeToLevelDiver2\" type=\"float\" value=\"20\"/>"
              "<Variable name=\"TimeToLevelCollector\" type=\"float\" value=\"120\"/>"
              "<Variable name=\"TimeToLevelGoldRush\" type=\"float\" value=\"90\"/>");
    std::string rows;
    // Each row has the id, an empty Attributes cell and the English text "<id> text". The
    // Collector id carries the location's name, "CollectorDescreef".
    for (const char* id : {"DeepDivingDesc", "DiverDesc", "CollectorDescreef", "GoldRushDesc"})
        rows += std::string("<Row><Cell><Data>") + id + "</Data></Cell><Cell><Data></Data></Cell><Cell><Data>" + id +
                " text</Data></Cell></Row>";
    resourceManager.LoadTexts(dir.Write(
        "texts.xml", "<Workbook><Worksheet><Table><Row><Cell><Data>ID</Data></Cell><Cell><Data>Attributes</Data></Cell>"
                     "<Cell><Data>English</Data></Cell></Row>" +
                         rows + "</Table></Worksheet></Workbook>"));
    // A single location "reef" with one submersion stage is enough for every mode's file and
    // description.
    LoadLocations(Location("reef"), "<Stage mode=\"submersion\" location=\"reef\"/>", RandomSettings());
    const ::Location& reef = *Locations::GetInstance()->FindLocation("reef");
    const struct {
        LevelMode mode;
        int found;
        float levelTime;
        const char* levelFile;
        const char* description;
    } cases[] = {
        {LevelMode::Submersion, 5, 300, "reef.xml", "DeepDivingDesc text"},
        {LevelMode::Diver, 0, 40, "reef.xml", "DiverDesc text"},
        {LevelMode::Diver, 2, 20, "reef.xml", "DiverDesc text"},  // a later round, by the finds before it
        {LevelMode::Collector, 5, 120, "reef-collect.xml", "CollectorDescreef text"},
        {LevelMode::GoldRush, 5, 90, "reef-gold.xml", "GoldRushDesc text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(levelmode::ToName(c.mode));
        const ModeRules& rules = ModeRules::Of(c.mode);
        EXPECT_EQ(rules.GetLevelTime(c.found), c.levelTime);
        EXPECT_EQ(rules.GetLevelFile(reef), c.levelFile);
        EXPECT_EQ(rules.GetDescription("reef"), c.description);
        // The locations ask the rules through their hook.
        PS::SetLocalString("CurrentMode", levelmode::ToName(c.mode));
        EXPECT_EQ(Locations::GetInstance()->GetLevelFilename(), c.levelFile);
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // No variable exists for found 3, so the lookup reports the missing "TimeToLevelDiver3", the
    // only report of the test.
    ModeRules::Of(LevelMode::Diver).GetLevelTime(3);
    EXPECT_EQ(ReportLines(), (std::vector<std::string>{"Error: Float variable TimeToLevelDiver3 does not exist"}));
}

}  // namespace
