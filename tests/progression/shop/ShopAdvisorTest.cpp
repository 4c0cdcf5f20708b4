// The shop's advisor: which habit a purchase shows and when its comment comes, the quiet after a
// comment, the indicators judged on the tank's stage; and the item a fish wishes for.
#include "progression/shop/ShopAdvisor.h"
#include "progression/shop/ShopContent.h"

#include "core/math/Math.h"
#include "progression/shop/ShopFixture.h"

namespace {

using Lines = std::vector<std::string>;
namespace PS = PermanentStorage;

class ShopAdvisorTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        _dialog = &Receiver("PersDialog");
    }
    void Tank(const char* cup, float fish, float beauty, float comfort) {
        PS::SetLocalString("1 Cup", cup);
        PS::SetLocalFloat("1 FishIndicator", fish);
        PS::SetLocalFloat("1 BeautyIndicator", beauty);
        PS::SetLocalFloat("1 ComfortIndicator", comfort);
    }
    void Bought(const char* item, int sameCount) {
        PS::SetLocalString("1 LastItemBougth", item);
        PS::SetLocalInt("1 SameItemsBougthCounter", sameCount);
    }
    Lines& Said() { return _dialog->received; }

    ProbeReceiver* _dialog = nullptr;
};

TEST_F(ShopAdvisorTest, EachHabitHasItsCommentInTheirOrder) {
    const struct {
        const char* cup;
        float f, b, c;
        const char* last;
        int same;
        int atPurchase;  // 0: never
        const char* message;
    } cases[] = {
        {"None", 0.1f, 0.1f, 0.1f, "fish_guppy", 3, 1, "show sameness_fish"},
        {"None", 0.1f, 0.1f, 0.1f, "beauty_rock", 3, 1, "show sameness_beauty"},
        {"None", 0.9f, 0.1f, 0.1f, "comfort_light", 3, 0, ""},  // sameness of comfort ends the judgement
        {"None", 0.6f, 0.2f, 0.3f, "fish_guppy", 0, 5, "show too_many_fish"},
        {"None", 0.2f, 0.6f, 0.3f, "beauty_rock", 0, 5, "show too_many_beauty"},
        {"None", 0.2f, 0.3f, 0.6f, "comfort_light", 0, 5, "show too_many_comfort"},
        {"None", 0.1f, 0.5f, 0.5f, "beauty_rock", 0, 5, "show too_small_fish"},
        {"None", 0.5f, 0.1f, 0.5f, "fish_guppy", 0, 5, "show too_small_beauty"},
        {"None", 0.5f, 0.5f, 0.1f, "fish_guppy", 0, 5, "show too_small_comfort"},
        {"None", 0.5f, 0.5f, 0.5f, "fish_guppy", 0, 0, ""},  // balanced
        // "Too small" weighs the smaller of the other two: one of them near is no gap.
        {"None", 0.1f, 0.3f, 0.6f, "beauty_rock", 0, 0, ""},
        {"None", 0.1f, 0.6f, 0.3f, "comfort_light", 0, 0, ""},
        {"None", 0.3f, 0.1f, 0.6f, "fish_guppy", 0, 0, ""},
        {"None", 0.6f, 0.3f, 0.1f, "beauty_rock", 0, 0, ""},
        {"None", 0.1f, 0.4f, 0.7f, "beauty_rock", 0, 5, "show too_small_fish"},
        // On the Gold stage: 1.2 is 0.2, 0.9 is 0: no gap of more than 0.25.
        {"Silver", 0.9f, 1.2f, 1.2f, "beauty_rock", 0, 0, ""},
        {"Silver", 1.6f, 1.2f, 1.3f, "fish_guppy", 0, 5, "show too_many_fish"},
        {"Silver", 2.0f, 2.0f, 2.0f, "fish_guppy", 3, 0, ""},  // the stage is complete
        {"Gold", 0.0f, 0.0f, 0.0f, "fish_guppy", 3, 0, ""},
    };
    for (const auto& c : cases) {
        Said().clear();
        Tank(c.cup, c.f, c.b, c.c);
        Bought(c.last, c.same);
        ShopAdvisor advisor;
        for (int purchase = 1; purchase <= 6; ++purchase) {
            advisor.GiveAdvice();
            const Lines expected = purchase >= c.atPurchase && c.atPurchase > 0 ? Lines{c.message} : Lines{};
            ASSERT_EQ(Said(), expected) << c.cup << " " << c.last << " " << c.f << "," << c.b << "," << c.c
                                        << " purchase " << purchase;
        }
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(ShopAdvisorTest, AfterACommentTenMinutesPassQuietlyThenEveryThirdPurchaseCounts) {
    Tank("None", 0.1f, 0.1f, 0.1f);
    Bought("fish_guppy", 3);
    ShopAdvisor advisor;
    advisor.GiveAdvice();
    EXPECT_EQ(Said(), Lines{"show sameness_fish"});
    advisor.Update(599.0f);
    for (int i = 0; i < 4; ++i) advisor.GiveAdvice();
    EXPECT_EQ(Said().size(), 1u);
    advisor.Update(1.0f);  // exactly 600 s: no longer above 0
    advisor.GiveAdvice();
    advisor.GiveAdvice();
    EXPECT_EQ(Said().size(), 1u);
    advisor.GiveAdvice();
    EXPECT_EQ(Said(), (Lines{"show sameness_fish", "show sameness_fish"}));
    // A new screen's advisor may speak at once.
    ShopAdvisor next;
    next.GiveAdvice();
    EXPECT_EQ(Said().size(), 3u);
}

TEST_F(ShopAdvisorTest, AnIndicatorIsJudgedOnTheStageOfTheCup) {
    const struct {
        const char* cup;
        float value;
        float normalised;
    } cases[] = {{"None", 0.4f, 0.4f}, {"None", 1.3f, 1.3f}, {"Silver", 1.3f, 0.3f}, {"Silver", 0.5f, 0.0f},
        {"Silver", 2.5f, 1.0f}, {"Gold", 0.2f, 1.0f}};
    for (const auto& c : cases) {
        PS::SetLocalString("1 Cup", c.cup);
        ShopAdvisor advisor;
        EXPECT_FLOAT_EQ(advisor.NormalisedIndicator(c.value), c.normalised) << c.cup << " " << c.value;
    }
}

// The shop stays while another tank becomes current (another player's, say): the advisor judges
// the tank that is current when it speaks.
TEST_F(ShopAdvisorTest, TheAdvisorJudgesTheTankThatIsCurrentNow) {
    Tank("None", 0.5f, 0.5f, 0.5f);
    Bought("fish_guppy", 0);
    ShopAdvisor advisor;
    PS::SetLocalString("Current Tank", "2");
    PS::SetLocalString("2 Cup", "Silver");
    PS::SetLocalString("2 LastItemBougth", "fish_guppy");
    PS::SetLocalInt("2 SameItemsBougthCounter", 3);
    EXPECT_FLOAT_EQ(advisor.NormalisedIndicator(1.3f), 0.3f);
    advisor.GiveAdvice();
    EXPECT_EQ(Said(), Lines{"show sameness_fish"});
    // Back on the first tank, balanced, nothing is said.
    PS::SetLocalString("Current Tank", "1");
    advisor.Update(600.0f);
    for (int purchase = 0; purchase < 6; ++purchase) advisor.GiveAdvice();
    EXPECT_EQ(Said().size(), 1u);
}

// The shop: fish guppy 250, school 600; decorations shell 50, rock 300; comfort light 250, pump
// 10000. With thresholds of 1000 the utilities are cost / 1000.
TEST_F(ShopAdvisorTest, AWishIsAnAffordableUnownedItemOfTheBestKind) {
    const struct {
        int threshold;
        int money;
        float fish;
        int guppiesOwned;
        const char* firstFishWish;  // the stored "FirstFishWish", "" when there is none
        Lines answers;              // any of these
    } cases[] = {
        {1000, 300, 0.0f, 0, "", {"fish icon_guppy", "comfort icon_light"}},  // the rock costs all the money
        {1000, 300, 1.0f, 0, "", {"comfort icon_light"}},                     // the fish are complete
        {1000, 300, 0.0f, 1, "", {"comfort icon_light"}},                     // a guppy is owned
        {1000, 100, 0.0f, 0, "", {"beauty icon_shell"}},                      // 0.05 is enough
        {2000, 100, 0.0f, 0, "", {""}},                                       // 0.025 is too little
        {2000, 100, 0.0f, 0, "false", {""}},                                  // ... unless the scripts
        {2000, 100, 0.0f, 0, "true", {"beauty icon_shell"}},                  // let such a wish through
        {1000, 50, 0.0f, 0, "true", {""}},                                    // nothing affordable
    };
    for (const auto& c : cases) {
        WriteShop(c.threshold, c.threshold);
        Tank("None", c.fish, 0.0f, 0.0f);
        PS::SetLocalInt("Money", c.money);
        PS::SetLocalInt("guppyAmount", c.guppiesOwned);
        if (PS::IsLocalNameDefined("FirstFishWish")) PS::UndefLocalName("FirstFishWish");
        if (*c.firstFishWish != '\0') PS::SetLocalBool("FirstFishWish", std::string(c.firstFishWish) == "true");
        fishInTank = {{"guppy", c.guppiesOwned}};
        ShopContent content;
        content.Reload(ShopPattern());
        ShopAdvisor advisor;
        for (int draw = 0; draw < 8; ++draw) {
            const std::string answer = advisor.ChooseWish(content);
            EXPECT_NE(std::find(c.answers.begin(), c.answers.end(), answer), c.answers.end())
                << answer << " for money " << c.money << ", threshold " << c.threshold << ", FirstFishWish "
                << c.firstFishWish;
        }
    }
    // The switch is made (false) by the first wish it is asked for.
    PS::UndefLocalName("FirstFishWish");
    PS::SetLocalInt("Money", 100);  // the shell alone, of next to no use, is affordable
    WriteShop(2000, 2000);
    ShopContent weak;
    weak.Reload(ShopPattern());
    EXPECT_EQ(ShopAdvisor().ChooseWish(weak), "");
    EXPECT_FALSE(PS::GetLocalBool("FirstFishWish"));
    // The tutorial's fish wish for the first decoration.
    PS::SetLocalBool("inTutorial", true);
    ShopContent content;
    content.Reload(ShopPattern());
    EXPECT_EQ(ShopAdvisor().ChooseWish(content), "beauty icon_shell");
    PS::SetLocalBool("inTutorial", false);
    EXPECT_EQ(ReportLines(), Lines{});
}

}  // namespace
