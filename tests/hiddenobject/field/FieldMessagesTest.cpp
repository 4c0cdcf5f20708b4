// The play field's messages: what a find pays and where its money text stands, the gold-rush
// sum, the hint button, faulty arguments, and leaving the level (the unfound targets, the money
// paid once, the play log).
#include "hiddenobject/field/ISpyFieldControl.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/StoreCommitReceiver.h"
#include "engine/files/SaveFolder.h"
#include "engine/render/RenderDevice.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/support/FieldFixture.h"
#include "progression/money/FloatingTextEffect.h"

#include <algorithm>
#include <fstream>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class FieldMessagesTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        MarkShown(AllMessages());
        Texts({{"MoneyPrefix", "$"}, {"MoneySuffix", ""}});
    }
    std::string PriceArguments() { return CallLuaFunction<std::string>("PriceArguments"); }
    const FloatingTextEffect& LastMoneyText() const {
        return dynamic_cast<const FloatingTextEffect&>(*field->GetMoneyTexts().back().operator->());
    }
    ISpyItems::Item Item(const std::string& id) const {
        for (const ISpyItems::Item& item : field->GetItems()->GetItems())
            if (item->GetId() == id) return item;
        return ISpyItems::Item();
    }
};

TEST_F(FieldMessagesTest, AFindCountsItsGroupBeforeItIsPaid) {
    Field("collector", Singles(3));
    StartTimer();
    Click(60, 300);
    Click(100, 300);
    EXPECT_EQ(PriceArguments(), "1 2 ");
    EXPECT_EQ(PS::GetLocalInt("temp:Level money"), 30);
    EXPECT_EQ(LastMoneyText().GetText(), "+$20");
    EXPECT_EQ(field->GetFindEffectCount(), 2u);
}

// A price of no number, or an absurd one, from a level pack's script is held within 0 .. a million
// and reported with the function's name: no find shows "+$0" for nan, none overflows the money.
TEST_F(FieldMessagesTest, APriceOfNoNumberOrAnAbsurdOneIsHeldWithinItsRange) {
    const struct {
        const char* price;
        const char* text;  // the collector's money text
        int goldMoney;     // a gold rush's level money
    } cases[] = {
        {"0/0", "+$0", 0}, {"1e308", "+$1000000", 1000000}, {"-5", "+$0", 0}, {"math.huge", "+$1000000", 1000000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        Script(std::string("price = ") + c.price);
        for (const char* mode : {"collector", "goldrush"}) {
            reports.Clear();
            Field(mode, Singles(2));
            StartTimer();
            Click(60, 300);
            EXPECT_TRUE(reports.Contains("The script function 'GetNextPrice' gave the price"))
                << ::testing::PrintToString(reports.Texts());
            if (std::string(mode) == "collector")
                EXPECT_EQ(LastMoneyText().GetText(), c.text);
            else
                EXPECT_EQ(PS::GetLocalInt("temp:Level money"), c.goldMoney);
        }
    }
    reports.Clear();
    Script("price = nil");
}

TEST_F(FieldMessagesTest, GoldRushPaysTheRoundedSumOfItsPricesWithoutAText) {
    Script("price = 0.4");
    Field("goldrush", Singles(3));
    StartTimer();
    for (int x : {60, 100, 140}) Click(x, 300);
    EXPECT_EQ(PS::GetLocalInt("temp:Level money"), 1);
    EXPECT_FLOAT_EQ(field->GetGoldRushMoney(), 1.2f);
    EXPECT_TRUE(field->GetMoneyTexts().empty());
}

TEST_F(FieldMessagesTest, TheMoneyTextStaysOnScreen) {
    Field("collector", Singles(1));
    struct Case {
        int x, y;
        float textX, textY;
    };
    const Case cases[] = {
        {10, 100, 20, 115},    // x below 25 goes to 20
        {20, 100, 20, 115},    // and 20 stays
        {790, 100, 775, 115},  // x beyond 775 goes to 775
        {300, 590, 300, 555},  // the top limit is 600 in the middle
        {600, 540, 600, 510},  // and 555 at the sides
        {300, 500, 300, 515},
    };
    const ISpyItem& item = *field->GetItems()->GetItems().front().operator->();
    for (const Case& c : cases) {
        field->OnItemFound(item, Point(c.x, c.y));
        EXPECT_EQ(LastMoneyText().GetX(), c.textX) << c.x << ":" << c.y;
        EXPECT_EQ(LastMoneyText().GetY(), c.textY) << c.x << ":" << c.y;
    }
}

// A text wider than those margins keep whole (the currency written out, "+10 Taler") is moved in
// until it fits the window; one further in stays where it is.
TEST_F(FieldMessagesTest, AWideMoneyTextIsMovedInUntilItFitsTheWindow) {
    if (!Render::device.DoesFontExist("money23")) AddFont("money23");
    Texts({{"MoneySuffix", " Taler"}});  // over the fixture's
    ClearReports();
    Field("collector", Singles(1));
    const ISpyItem& item = *field->GetItems()->GetItems().front().operator->();
    for (int x : {10, 30, 770, 790}) {
        field->OnItemFound(item, Point(x, 300));
        const float half = float(Render::device.GetFontStringWidth(LastMoneyText().GetText(), "money23")) / 2.0f;
        EXPECT_GE(LastMoneyText().GetX() - half, 0.0f) << x << ": " << LastMoneyText().GetText();
        EXPECT_LE(LastMoneyText().GetX() + half, 800.0f) << x << ": " << LastMoneyText().GetText();
    }
    field->OnItemFound(item, Point(200, 300));
    EXPECT_EQ(LastMoneyText().GetX(), 200.0f);
}

TEST_F(FieldMessagesTest, MessagesAndTheirFaults) {
    Field("collector", Singles(2));
    const int hits = field->GetStat()->hits;
    struct Case {
        const char* message;
        const char* report;  // "" for none
    };
    const Case cases[] = {
        {"Make penalty bubble at 1.5", "Assertion failed: colonPos != std::string::npos"},
        {"Seahorse is showing item nothing", "Assertion failed: false"},
        {"hint shown, item id nothing", "Assertion failed: false"},
        {"Dance", "Error: Unknown message: Dance"},
        {"left pressed", ""},
        {"item surfaced", ""},
        {"Pause", ""},
        {"Pause", "Assertion failed: !_isPaused"},
        {"Continue", ""},
        {"Restart", "Assertion failed: _isPaused"},
    };
    for (const Case& c : cases) {
        reports.Clear();
        Send(c.message);
        EXPECT_EQ(ReportLines(), c.report[0] ? Lines{c.report} : Lines{}) << c.message;
    }
    EXPECT_EQ(field->GetStat()->hits, hits);
    EXPECT_EQ(PS::GetLocalInt("temp:Level money"), 0);
    EXPECT_TRUE(field->GetPenaltyLayer().GetBubbles().empty());
    for (const std::string& sample : PlayedSamples()) EXPECT_NE(sample, "hint_done");
}

TEST_F(FieldMessagesTest, TheHintButtonPointsAtAReachableUnlockedItem) {
    // Two items near the field's corner; hint item 5 is out (one hint spent).
    PS::SetLocalInt("nHints", 2);
    Field("collector", Pic("low", "low", "x=\"2\" y=\"20\"") + Pic("high", "high", "x=\"797\" y=\"500\"") +
                           "<picture objectId=\"5\" textureId=\"t\" x=\"300\" y=\"300\" angle=\"0\" xZoom=\"1\" "
                           "yZoom=\"1\" color=\"#FFFFFF\" alpha=\"255\"><attributes hint=\"yes\"/></picture>");
    Item("high")->LockHint();
    Send("Game field hint pressed");
    EXPECT_EQ(fishes->received.back(), "show hint at 5:130 on item low");
    EXPECT_EQ(cover->received, Lines{"open"});
    EXPECT_TRUE(Item("low")->_isHintLocked);
    EXPECT_EQ(field->GetStat()->hintedItems, std::list<std::string>{"low"});
    // Only locked items and the hint item are left: nothing happens.
    fishes->received.clear();
    Send("Game field hint pressed");
    EXPECT_EQ(fishes->received, Lines{});
    Send("hint shown, item id high");
    Send("Game field hint pressed");
    EXPECT_EQ(fishes->received, Lines{"show hint at 795:500 on item high"});
}

TEST_F(FieldMessagesTest, ExitListsTheUnfoundTargetsAndPaysTheLevelOnce) {
    PS::SetLocalInt("Money", 100);
    Field("collector", Singles(3));
    StartTimer();
    Click(100, 300);
    PS::SetLocalInt("temp:Level money total", 25);
    Send("Exit");
    EXPECT_EQ(field->GetStat()->unfoundTargets, (std::list<std::string>{"o3", "o1"}));
    EXPECT_EQ(PS::GetLocalInt("Money"), 125);
    EXPECT_EQ(PS::GetLocalInt("temp:Level money"), 0);
    EXPECT_EQ(lua.calls.back(), "ISpyFunc(Exit)");
    EXPECT_EQ(field->GetState(), ISpyFieldControl::STATE_EXITED);
    Send("Exit");
    EXPECT_EQ(PS::GetLocalInt("Money"), 125);
    // The next level starts with no total: leaving it early pays nothing old.
    Field("collector", Singles(3));
    Send("Exit");
    EXPECT_EQ(PS::GetLocalInt("Money"), 125);
    // With the log off no file is written.
    EXPECT_FALSE(std::ifstream(saveFolder + "Tester.csv").good());
}

// A round is settled as its statistics open, so a game killed or closed while they show keeps it:
// paid, counted by the scripts and committed, once; the statistics' OK ("Exit") only leaves.
TEST_F(FieldMessagesTest, TheRoundIsPaidCountedAndCommittedAsItsStatisticsOpenAndOkOnlyLeaves) {
    StoreCommitReceiver store;
    PS::SetLocalInt("Money", 100);
    Field("collector", Singles(3));
    StartTimer();
    Click(100, 300);
    lua.calls.clear();
    PS::SetLocalInt("temp:Level money total", 25);  // what the statistics counted
    field->FinishLevel();
    EXPECT_EQ(statistics->received, Lines{"Init"});
    EXPECT_EQ(PS::GetLocalInt("Money"), 125);
    EXPECT_EQ(PS::GetLocalInt("temp:Level money"), 0);
    EXPECT_EQ(field->GetStat()->unfoundTargets, (std::list<std::string>{"o3", "o1"}));
    EXPECT_EQ(lua.calls, Lines{"ISpyFunc(Level end)"});
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(store.GetCommitCount(), 1);
    EXPECT_NE(dir.Read("Storage.xml").find("<Variable name=\"Money\" type=\"int\" value=\"125\"/>"), std::string::npos);
    // OK: the level is left, nothing paid or counted again.
    Send("Exit");
    EXPECT_EQ(PS::GetLocalInt("Money"), 125);
    EXPECT_EQ(lua.calls.back(), "ISpyFunc(Exit)");
    EXPECT_EQ(std::count(lua.calls.begin(), lua.calls.end(), "ISpyFunc(Level end)"), 1);
    EXPECT_EQ(field->GetStat()->unfoundTargets.size(), 2u);
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(store.GetCommitCount(), 1);
}

TEST_F(FieldMessagesTest, TheDeveloperLevelKeysGiveUpOnAModeThatNeverComes) {
    Script("musicCalls = ''\n"
           "function FinishGameMusic() musicCalls = musicCalls .. 'finish ' end\n"
           "function StartGameMusic() musicCalls = musicCalls .. 'start ' end\n"
           "function MusicCalls() return musicCalls end");
    stages.clear();
    for (int i = 0; i < 150; ++i) stages += "<Stage mode=\"submersion\" location=\"loc\"/>";
    Field("submersion", Singles(3));
    Send("3 pressed");
    const Lines seen = ReportLines();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Error: No level of the mode \"goldrush\" in 100 tries"), 1);
    EXPECT_EQ(PS::GetLocalString("CurrentMode"), "submersion");
    EXPECT_EQ(field->GetState(), ISpyFieldControl::STATE_PLAYING);
    EXPECT_EQ(CallLuaFunction<std::string>("MusicCalls"), "finish start ");
    // The next level of any mode: one step.
    const int stage = PS::GetLocalInt("CurrentStage");
    Send("asterix pressed");
    EXPECT_EQ(PS::GetLocalInt("CurrentStage"), stage + 1);
    EXPECT_EQ(CallLuaFunction<std::string>("MusicCalls"), "finish start start ");
}

}  // namespace
