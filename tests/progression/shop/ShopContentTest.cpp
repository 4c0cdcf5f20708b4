// A tank's shop content: the indicator a category reaches with the money spent, what one more
// item would bring, the stars an item shows, the owned fish counted by the tank, and thresholds
// that are no amounts.
#include "progression/shop/ShopContent.h"

#include "gui/support/WorkingFolder.h"
#include "platform/files/GameFolderPath.h"
#include "progression/shop/ShopFixture.h"

#include <cmath>

namespace {

using Lines = std::vector<std::string>;

class ShopContentTest : public ShopFixture {};

TEST_F(ShopContentTest, MoneySpentRaisesTheIndicatorOverTwoStages) {
    WriteShop(1000, 2000);
    ShopContent content;
    content.Reload(ShopPattern());
    ASSERT_EQ(ReportLines(), Lines{});
    const struct {
        int spent;
        float indicator;
    } cases[] = {{0, 0.0f}, {500, 0.5f}, {1000, 1.0f}, {2000, 1.5f}, {3000, 2.0f}, {5000, 2.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(content.IndicatorFromSpent(0, c.spent), c.indicator) << c.spent;
}

TEST_F(ShopContentTest, AnItemsUtilityFollowsTheStageAndTheCopiesOwned) {
    WriteShop(1000, 2000);
    ShopContent content;
    content.Reload(ShopPattern());
    const struct {
        const char* cup;
        int owned;
        float utility;
    } cases[] = {{"None", 0, 0.25f}, {"Silver", 0, 0.125f}, {"None", 2, 0.125f}, {"Silver", 2, 0.0625f}};
    for (const auto& c : cases) {
        PermanentStorage::SetLocalString("1 Cup", c.cup);
        PermanentStorage::SetLocalInt("guppyAmount", c.owned);
        EXPECT_FLOAT_EQ(content.ItemUtility(0, 0), c.utility) << c.cup << " " << c.owned;
    }
    // Comfort equipment is bought once: owned, it brings nothing.
    PermanentStorage::SetLocalString("1 Cup", "None");
    EXPECT_FLOAT_EQ(content.ItemUtility(2, 0), 0.25f);
    PermanentStorage::SetLocalInt("1 Light", 1);
    EXPECT_FLOAT_EQ(content.ItemUtility(2, 0), 0.0f);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopContentTest, StarsFollowTheStarPricesAndTheIconsTheTemplates) {
    WriteShop();
    ShopContent content;
    content.Reload(ShopPattern());
    // _1 100, _2 300 and the rest as _2: 50 none, 250 one, 300 and beyond five.
    const ShopCategory& fish = content.GetCategory(0);
    EXPECT_EQ(fish.StarCount(50), 0);
    EXPECT_EQ(fish.StarCount(100), 1);
    EXPECT_EQ(fish.StarCount(299), 1);
    EXPECT_EQ(fish.StarCount(300), 5);
    EXPECT_EQ(fish.StarCount(10000), 5);
    EXPECT_EQ(fish.StarCount(-1), -1);
    EXPECT_EQ(content.GetCategory(1).items[0].starCount, 0);
    EXPECT_EQ(content.GetCategory(2).items[1].starCount, 5);

    EXPECT_EQ(fish.items[1].iconTextureId, "icon_school");
    EXPECT_EQ(content.GetCategory(1).items[1].iconTextureId, "icon_rock");
    EXPECT_EQ(content.GetCategory(2).items[0].iconTextureId, "icon_light");
    EXPECT_TRUE(content.GetCategory(2).items[0].iconTexture != NULL);
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopContentTest, TheTankCountsTheFishOwned) {
    WriteShop();
    PermanentStorage::SetLocalInt("guppyAmount", 7);
    fishInTank = {{"guppy", 2}, {"school", 0}};
    ShopContent content;
    content.Reload(ShopPattern());
    EXPECT_EQ(scene->received, Lines{"recount FishesTemporary"});
    EXPECT_EQ(PermanentStorage::GetLocalInt("guppyAmount"), 2);
    EXPECT_EQ(PermanentStorage::GetLocalInt("schoolAmount"), 0);
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("FishesTemporary"));
    EXPECT_EQ(ReportLines(), Lines{});

    // A list that comes back under other names is reported; its counts are taken all the same.
    renameTo = {{"school", "shark"}};
    fishInTank = {{"guppy", 1}, {"school", 3}};
    content.Reload(ShopPattern());
    EXPECT_TRUE(reports.Contains("child->GetName() == _content[0][i].id"));
    EXPECT_EQ(PermanentStorage::GetLocalInt("schoolAmount"), 3);
}

// A threshold of 0 or below is reported where it is read; its stage counts as reached instead of
// dividing by 0, so no NaN reaches the saved indicators, and items bring nothing.
TEST_F(ShopContentTest, AThresholdThatIsNoAmountCountsAsReached) {
    const struct {
        int first;
        int second;
        const char* report;
        float at0;
        float at500;
    } cases[] = {
        {0, 2000, "first > 0", 1.0f, 1.25f}, {1000, 0, "second > 0", 0.0f, 0.5f}, {-5, -5, "first > 0", 2.0f, 2.0f}};
    for (const auto& c : cases) {
        ClearReports();
        WriteShop(c.first, c.second);
        ShopContent content;
        content.Reload(ShopPattern());
        EXPECT_TRUE(reports.Contains(c.report)) << c.first << " " << c.second;
        EXPECT_FLOAT_EQ(content.IndicatorFromSpent(0, 0), c.at0) << c.first << " " << c.second;
        EXPECT_FLOAT_EQ(content.IndicatorFromSpent(0, 500), c.at500) << c.first << " " << c.second;
        EXPECT_FLOAT_EQ(content.IndicatorFromSpent(0, 5000), 2.0f);
    }
    ShopContent content;  // first and second -5
    content.Reload(ShopPattern());
    PermanentStorage::SetLocalString("1 Cup", "None");
    EXPECT_FLOAT_EQ(content.ItemUtility(0, 0), 0.0f);
    PermanentStorage::SetLocalString("1 Cup", "Silver");
    EXPECT_FLOAT_EQ(content.ItemUtility(0, 0), 0.0f);
}

}  // namespace

namespace {

// A tank without its shop file sells nothing, with one report that names the file.
TEST_F(ShopContentTest, AMissingFileIsOneReportAndAnEmptyShop) {
    WriteShop();
    ShopContent content;
    content.Reload(ShopPattern());
    PermanentStorage::SetLocalString("Current Tank", "2");
    content.Reload(ShopPattern());
    ASSERT_EQ(ReportLines(), (Lines{"Error: Shop content file " + dir.File("shop_2.xml") + " not found"}));
    for (int c = 0; c < ShopContent::CATEGORY_COUNT; ++c) EXPECT_TRUE(content.GetCategory(c).items.empty()) << c;
    EXPECT_EQ(content.GetTank(), "2");
}

// The tank's name comes from the save file, which may come from a download: a name that leads
// the content file out of the game's folder is reported and nothing of that file is read.
TEST_F(ShopContentTest, ATankNameThatLeadsOutOfTheGamesFolderReadsNothing) {
    WriteShop();
    dir.Write("outside.xml", dir.Read("shop_1.xml"));
    dir.Write("game/shop_x/keep.txt", "");
    platform::RemoveGameFolder(dir.Path());
    const WorkingFolder gameFolder(dir.File("game"));
    PermanentStorage::SetLocalString("Current Tank", "x/../../outside");
    ShopContent content;
    content.Reload("shop_*.xml");
    ASSERT_EQ(ReportLines(), (Lines{"Error: Shop content file shop_x/../../outside.xml climbs out of the game's "
                                    "folder with \"..\" and is not read"}));
    for (int c = 0; c < ShopContent::CATEGORY_COUNT; ++c) EXPECT_TRUE(content.GetCategory(c).items.empty()) << c;
}

}  // namespace

namespace {

// A broken shop content file, as a modded shop could bring it: each fault is reported with the
// file, the element and the attribute, and the shop still sells what it could read.
TEST_F(ShopContentTest, EachFaultIsReportedWhereItIsAndTheShopGoesOn) {
    const std::string sound = dir.Read(WriteShop());
    struct Case {
        const char* name;
        std::string what;
        std::string by;
        Lines fragments;  // each in one report
    };
    const Case cases[] = {
        {"a missing cost", "<fish id='school' cost='600'/>", "<fish id='school'/>",
            {"element Shop/Fish/fish[2], attribute \"cost\" is missing"}},
        {"a cost of no number", "cost='300'", "cost='cheap'",
            {"element Shop/Beauty/item[2], attribute \"cost\"", "not an integer"}},
        {"a cost beyond any", "cost='10000'", "cost='99999999999'",
            {"element Shop/Comfort/comfort[2], attribute \"cost\""}},
        {"a threshold of no number", "first='1000'", "first='many'",
            {"element Shop/Fish/utility, attribute \"first\""}},
        {"an item without its template", "id='guppy'", "id='whale'",
            {"whaleControlTemplate", "element Shop/Fish/fish[1], attribute \"id\" = \"whale\""}},
        {"a missing category", "Beauty", "Decor", {"child \"Beauty\" is missing"}},
        {"a cut file", "</Comfort>", "</Comf", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = sound;  // every place of what replaced
        ASSERT_NE(text.find(c.what), std::string::npos);
        for (size_t at = text.find(c.what); at != std::string::npos; at = text.find(c.what, at + c.by.size()))
            text.replace(at, c.what.size(), c.by);
        dir.Write("shop_1.xml", text);
        ClearReports();
        ShopContent content;
        content.Reload(ShopPattern());
        EXPECT_TRUE(Said(dir.File("shop_1.xml"))) << (reports.Count() ? reports.Texts()[0] : "silent");
        for (const std::string& fragment : c.fragments)
            EXPECT_TRUE(Said(fragment)) << fragment << "\n"
                                        << testing::PrintToString(ReportLines()) << "\n"
                                        << testing::PrintToString(lines.Texts());
        for (int category = 0; category < ShopContent::CATEGORY_COUNT; ++category) {
            for (size_t item = 0; item < content.GetCategory(category).items.size(); ++item)
                EXPECT_TRUE(std::isfinite(content.ItemUtility(category, item)));
            EXPECT_TRUE(std::isfinite(content.IndicatorFromSpent(category, 500)));
        }
    }
}

}  // namespace
