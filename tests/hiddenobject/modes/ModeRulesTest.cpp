// The rules of each level mode: found by the mode and by the player's "CurrentMode", and the price
// rule a find pays by.
#include "hiddenobject/modes/ModeRules.h"

#include "core/storage/PermanentStorage.h"
#include "hiddenobject/support/HiddenObjectFixture.h"

namespace PS = PermanentStorage;

namespace {

class ModeRulesTest : public HiddenObjectFixture {};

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
    EXPECT_EQ(goldRush.PayFind(1, 99, gold).levelMoney, 0);  // 0.3
    EXPECT_EQ(goldRush.PayFind(2, 99, gold).levelMoney, 1);  // 0.9
    const ModeRules::FindPayment paid = goldRush.PayFind(1, 99, gold);
    EXPECT_FLOAT_EQ(gold, 1.2f);
    EXPECT_EQ(paid.levelMoney, 1);
    EXPECT_FALSE(paid.showsPrice);
}

}  // namespace
