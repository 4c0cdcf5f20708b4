// The statistics screen of a finished level: the money it pays (the hint bonus and each mode's
// third bonus), when its rows appear and where they stand, the counters, the bonus trains' HUD
// messages, the skip ("Nervous click") and the OK button.
#include "hiddenobject/statistics/StatIncreaser.h"
#include "hiddenobject/statistics/StatisticsControl.h"
#include "hiddenobject/statistics/StatisticsPlan.h"

#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/support/DrawnTexts.h"
#include "hiddenobject/support/LevelFixture.h"
#include "animation/support/ParticleDeviceHooks.h"
#include "progression/money/MoneyCounter.h"

#include <algorithm>
#include <cmath>

namespace PS = PermanentStorage;
using namespace Stat;

namespace {

using Lines = std::vector<std::string>;

const char* const kStatisticsEffects =
    "<Effects>"
    "<Effect name='EffectWay'><ParticleSystem numOfParticles='1' lifeInitial='0.3'><Param name='size' "
    "initial='4'/></ParticleSystem></Effect>"
    "<Effect name='StatAppearTotal'><ParticleSystem numOfParticles='1' lifeInitial='0.3' "
    "needStartDeadCounter='true' deadCountTime='0'><Param name='size' initial='4'/></ParticleSystem></Effect>"
    "<Effect name='StatAppearMoney'><ParticleSystem numOfParticles='1' lifeInitial='0.3' "
    "needStartDeadCounter='true' deadCountTime='0'><Param name='size' initial='4'/></ParticleSystem></Effect>"
    "</Effects>";

// Whom the statistics talk to, besides the modal dialog.
const char* const kReceivers[] = {"Clock holder", "targets holder", "Hints title holder", "Money panel holder",
    "Money holder", "StatOkHolder", "StatOkButtonBg", "StatOkButton", "Statistics pulsator", "ISpyTargetsControl"};

class StatisticsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* font : {"stat_white", "loading", "welcome", "white_text_14", "panel_text"})
            if (!Render::device.DoesFontExist(font)) AddFont(font);
        AddTexture("statistics-glass", 300, 100, [](int, int) { return 0xFF204060u; });
        AddTexture("statistics-hr", 200, 4, [](int, int) { return 0xFFFFFFFFu; });
        for (const char* sample :
            {"stat_total", "counter", "stat_bonus_train_short", "stat_bonus_train_long", "stat_bonus_train_arrive"})
            AddSample(sample);
        effectLibrary.LoadEffects(dir.Write("effects.xml", kStatisticsEffects));
        Texts({{"MoneyPrefix", "$"}, {"MoneySuffix", ""}, {"StatisticsTotal", "Total"}, {"StatisticsTimeBonus", "Time"},
            {"StatisticsSpeedBonus", "Speed"}, {"StatisticsAccuracyBonus", "Aim"}, {"StatisticsDiverBonus", "Dive"},
            {"StatisticsGoldRushBonus", "Gold"}, {"StatisticsHintBonus", "Hints"}, {"StatisticsLevelMoney", "Found"},
            {"Tip", "Tip"}, {"Tip1", "One"}, {"Tip2", "Two"}});
        // Distinct values, so each shows where it went.
        Script("hint = 30\ntimeBonus = 40\naccuracy = 50\nmega = 60\n"
               "function GetHintBonus() return hint end\n"
               "function GetTimeBonus() return timeBonus end\n"
               "function GetAccuracyBonus() return accuracy end\n"
               "function GetMegaBonus() return mega end");
        PS::SetLocalInt("temp:Level money", 100);
        PS::SetLocalInt("temp:Speed bonus", 70);
        PS::SetLocalBool("IsRelaxedMode", false);
        for (const char* name : kReceivers) Receiver(name).onMessage = Note(name);
    }
    void TearDown() override {
        effectLibrary.Clear();
        LevelFixture::TearDown();
    }

    std::function<void(const std::string&)> Note(const std::string& name) {
        return [this, name](const std::string& message) { journal.push_back(name + ": " + message); };
    }

    // The statistics on a screen of their own, with the panel's template: its inner marker at
    // (30, 20) in a list at (200, 100), moved up by the whole extra height. With a real modal
    // dialog the template is built; otherwise a probe notes what the dialog hears.
    StatisticsControl& Load(bool realDialog, const std::string& more = "") {
        const std::string dialog =
            realDialog ? "<MaskModalDialogControl maxBlackAlpha=\"150\"><times starting=\"0.3\" hiding=\"0.3\"/>"
                         "<messageReceiver name=\"Statistics modal dialog\"/></MaskModalDialogControl>"
                       : "";
        if (!realDialog) Receiver("Statistics modal dialog").onMessage = Note("Statistics modal dialog");
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children>"
            "<Template templateName=\"StatisticsTemplate\"><FixedChildrenListControl><position x=\"200\" y=\"100\"/>"
            "<children><StatisticsInnerControl><position x=\"30\" y=\"20\" fix_y=\"1\"/></StatisticsInnerControl>"
            "<StatisticsOuterControl/></children></FixedChildrenListControl></Template>" +
            dialog + more +
            "<StatisticsControl firstColumnX=\"40\" secondColumnX=\"260\">"
            "<messageReceiver name=\"StatisticsControl\"/></StatisticsControl>"
            "</children></FixedChildrenListControl></ControlContainer>");
        auto* control = dynamic_cast<StatisticsControl*>(MessageServer::GetReceiver("StatisticsControl").operator->());
        EXPECT_NE(control, nullptr);
        return *control;
    }

    // The journal's entries for one receiver.
    Lines To(const std::string& receiver) const {
        Lines lines;
        for (const std::string& line : journal)
            if (line.compare(0, receiver.size() + 2, receiver + ": ") == 0)
                lines.push_back(line.substr(receiver.size() + 2));
        return lines;
    }
    int Played(const std::string& sample) const {
        const std::vector<std::string> played = PlayedSamples();
        return int(std::count(played.begin(), played.end(), sample));
    }

    Lines journal;

private:
    ParticleDeviceHooks _particleHooks;  // as the game makes its device
};

LevelResult Shown(std::initializer_list<RowKind> rows) {
    LevelResult result;
    for (RowKind row : rows) result.shown[row] = true;
    return result;
}

}  // namespace

TEST_F(StatisticsTest, EachModePaysItsThirdBonusWhenItIsAGain) {
    StatisticsControl& statistics = Load(false);
    struct Case {
        const char* mode;
        bool relaxed;
        const char* third;  // the script's value, in Lua
        RowKind row;        // the row of the third bonus, when shown
        int value;          // the third bonus (0: no row)
        int total;
    };
    const Case cases[] = {
        {"submersion", false, "40", ROW_TIME, 40, 170},
        {"submersion", true, "40", ROW_SPEED, 70, 200},
        {"collector", false, "40", ROW_TIME, 40, 170},
        {"collector", true, "40", ROW_ACCURACY, 50, 180},
        {"diver", false, "40", ROW_MEGA, 60, 190},
        {"diver", true, "40", ROW_SPEED, 70, 200},
        {"goldrush", false, "40", ROW_MEGA, 60, 190},
        {"goldrush", true, "40", ROW_MEGA, 60, 190},
        // Stored whatever it is; only a gain has a row and is paid.
        {"submersion", false, "0", ROW_TIME, 0, 130},
        {"submersion", false, "-5", ROW_TIME, -5, 130},
    };
    for (const Case& c : cases) {
        PS::SetLocalString("CurrentMode", c.mode);
        PS::SetLocalBool("IsRelaxedMode", c.relaxed);
        Script(std::string("timeBonus = ") + c.third);
        SendMessage("StatisticsControl", "Init");
        const LevelResult& result = statistics.GetResult();
        const std::string what = std::string(c.mode) + (c.relaxed ? " relaxed" : " timed") + " " + c.third;
        for (int row = 0; row < ROW_COUNT; ++row) {
            const bool expected = row == ROW_HINT || row == ROW_LEVEL_MONEY || (row == c.row && c.value > 0);
            EXPECT_EQ(result.shown[row], expected) << what << ", row " << row;
        }
        EXPECT_EQ(result.value[ROW_LEVEL_MONEY], 100) << what;
        EXPECT_EQ(result.value[ROW_HINT], 30) << what;
        EXPECT_EQ(PS::GetLocalInt("temp:3rd bonus"), c.value) << what;
        EXPECT_EQ(PS::GetLocalInt("temp:Hint bonus"), 30) << what;
        EXPECT_EQ(result.totalMoney, c.total) << what;
        EXPECT_EQ(PS::GetLocalInt("temp:Level money total"), c.total) << what;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(StatisticsTest, AHintBonusOfZeroKeepsItsRowWithoutATrainAndANegativeOneCosts) {
    StatisticsControl& statistics = Load(false);
    PS::SetLocalString("CurrentMode", "collector");
    Script("hint = 0\ntimeBonus = 0");
    SendMessage("StatisticsControl", "Init");
    EXPECT_TRUE(statistics.GetResult().shown[ROW_HINT]);
    SendMessage("StatisticsControl", "Nervous click");
    // No hint train: the dialog opens no window over the hints.
    EXPECT_EQ(To("Statistics modal dialog"), Lines{"instantiate temp:StatisticsTemplate"});

    Script("hint = -20");
    SendMessage("StatisticsControl", "Init");
    EXPECT_EQ(statistics.GetResult().value[ROW_HINT], -20);
    EXPECT_EQ(PS::GetLocalInt("temp:Level money total"), 80);
    // "CountMoney" alone forgets the bonuses: the level pays what was found.
    SendMessage("StatisticsControl", "CountMoney");
    EXPECT_EQ(PS::GetLocalInt("temp:Hint bonus"), 0);
    EXPECT_EQ(PS::GetLocalInt("temp:3rd bonus"), 0);
    EXPECT_EQ(PS::GetLocalInt("temp:Level money total"), 100);
}

TEST_F(StatisticsTest, RowsAppearOneAfterAnother) {
    struct Case {
        const char* what;
        LevelResult result;
        std::vector<std::pair<RowKind, float>> labels, values;
        float totalLabel, totalValue, rule, tip, okButton;
    };
    const Case cases[] = {
        {"a timed collector without a time bonus: from 0.4 s", Shown({ROW_HINT, ROW_LEVEL_MONEY}),
            {{ROW_HINT, 0.6f}, {ROW_LEVEL_MONEY, 0.8f}}, {{ROW_LEVEL_MONEY, 1.6f}, {ROW_HINT, 2.9f}}, 3.4f, 3.7f, 5.0f,
            5.2f, 6.2f},
        {"with a time bonus: from 0.6 s", Shown({ROW_TIME, ROW_HINT, ROW_LEVEL_MONEY}),
            {{ROW_TIME, 0.6f}, {ROW_HINT, 0.8f}, {ROW_LEVEL_MONEY, 1.0f}},
            {{ROW_LEVEL_MONEY, 1.8f}, {ROW_HINT, 3.1f}, {ROW_TIME, 4.4f}}, 4.9f, 5.2f, 6.5f, 6.7f, 7.7f},
        {"every row", Shown({ROW_TIME, ROW_SPEED, ROW_ACCURACY, ROW_MEGA, ROW_HINT, ROW_LEVEL_MONEY}),
            {{ROW_TIME, 0.6f}, {ROW_SPEED, 0.8f}, {ROW_ACCURACY, 1.0f}, {ROW_MEGA, 1.2f}, {ROW_HINT, 1.4f},
                {ROW_LEVEL_MONEY, 1.6f}},
            {{ROW_LEVEL_MONEY, 2.4f}, {ROW_HINT, 3.7f}, {ROW_MEGA, 5.0f}, {ROW_ACCURACY, 5.5f}, {ROW_SPEED, 6.0f},
                {ROW_TIME, 7.3f}},
            7.8f, 8.1f, 9.4f, 9.6f, 10.6f},
    };
    for (const Case& c : cases) {
        const Timeline timeline = Timeline::Of(c.result);
        for (const auto& label : c.labels) EXPECT_NEAR(timeline.label[label.first], label.second, 1e-4) << c.what;
        for (const auto& value : c.values) EXPECT_NEAR(timeline.value[value.first], value.second, 1e-4) << c.what;
        EXPECT_NEAR(timeline.totalLabel, c.totalLabel, 1e-4) << c.what;
        EXPECT_NEAR(timeline.totalValue, c.totalValue, 1e-4) << c.what;
        EXPECT_NEAR(timeline.rule, c.rule, 1e-4) << c.what;
        EXPECT_NEAR(timeline.tip, c.tip, 1e-4) << c.what;
        EXPECT_NEAR(timeline.okButton, c.okButton, 1e-4) << c.what;
    }
}

TEST_F(StatisticsTest, TheOkButtonComesOnceASecondAfterTheLastRow) {
    Load(false);
    PS::SetLocalString("CurrentMode", "collector");
    Script("timeBonus = 0");
    SendMessage("StatisticsControl", "Init");
    for (int frame = 0; frame < 24; ++frame) Update(0.25f);  // 6.0 s: the tip's time is 5.2 s
    EXPECT_TRUE(To("StatOkHolder").empty());
    Update(0.25f);
    const Lines ok = {"StatOkHolder: template StatisticsOkButton", "StatOkHolder: create top instance",
        "StatOkButtonBg: change alpha to 1.0", "StatOkButton: change alpha to 1.0"};
    Lines okMessages;
    for (const std::string& line : journal)
        if (line.find("StatOk") == 0) okMessages.push_back(line);
    EXPECT_EQ(okMessages, ok);
    for (int frame = 0; frame < 8; ++frame) Update(0.25f);
    EXPECT_EQ(To("StatOkHolder").size(), 2u);
    // The counters ran with their sample, the trains with theirs.
    EXPECT_GE(Played("counter"), 1);
    EXPECT_EQ(Played("stat_bonus_train_short"), 2);
    EXPECT_EQ(Played("stat_total"), 1);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(StatisticsTest, RowsStandAboveTheTipAndTheTemplateGrowsWithThem) {
    LevelResult result = Shown({ROW_TIME, ROW_HINT, ROW_LEVEL_MONEY});
    const Layout layout = Layout::Of(result, 34);
    EXPECT_EQ(layout.ruleY, 59);
    EXPECT_EQ(layout.totalMoneyY, 99);
    EXPECT_EQ(layout.totalY, 134);
    EXPECT_EQ(layout.rowY[ROW_TIME], 184);
    EXPECT_EQ(layout.rowY[ROW_HINT], 219);
    EXPECT_EQ(layout.rowY[ROW_LEVEL_MONEY], 254);
    EXPECT_EQ(layout.GetExtraHeight(247), 37);
    EXPECT_EQ(layout.GetExtraHeight(400), 0);

    // "fix_" moves an attribute by the rounded share of the extra height and always goes.
    const std::string xml =
        "<a x=\"10\" y=\"20\" fix_y=\"0.5\"><b h=\"100\" fix_h=\"1\"><c w=\"5\" fix_w=\"-0.5\"/></b></a>";
    struct Case {
        int extra;
        int y, h, w;
    };
    for (const Case& c : {Case{37, 39, 137, -14}, Case{0, 20, 100, 5}}) {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        const ObjectWeakPointer<XmlElement> a = document->GetRoot();
        StatisticsControl::FixAttributes(a, c.extra);
        const ObjectWeakPointer<XmlElement> b = a->GetFirstChildElement();
        const ObjectWeakPointer<XmlElement> e = b->GetFirstChildElement();
        EXPECT_EQ(a->GetAttribute("y")->GetValue(), std::to_string(c.y)) << c.extra;
        EXPECT_EQ(a->GetAttribute("x")->GetValue(), "10");
        EXPECT_EQ(b->GetAttribute("h")->GetValue(), std::to_string(c.h)) << c.extra;
        EXPECT_EQ(e->GetAttribute("w")->GetValue(), std::to_string(c.w)) << c.extra;
        EXPECT_FALSE(a->HasAttribute("fix_y") || b->HasAttribute("fix_h") || e->HasAttribute("fix_w"));
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    // A "fix_" that names a missing attribute is reported, and goes too.
    const std::string broken = "<a fix_top=\"1\"/>";
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(broken.data(), broken.data() + broken.size()));
    StatisticsControl::FixAttributes(document->GetRoot(), 10);
    ASSERT_FALSE(reports.Texts().empty());
    EXPECT_NE(reports.Texts().front().find("HasAttribute"), std::string::npos);
    EXPECT_FALSE(document->GetRoot()->HasAttribute("fix_top"));
    reports.Clear();

    // On the screen: the panel's rows are placed at the inner marker, which the grown template
    // moved up by the whole extra height (the glass is 100 high).
    StatisticsControl& statistics = Load(true);
    SendMessage("StatisticsControl", "Init");
    EXPECT_GT(statistics.GetExtraHeight(), 0);
    EXPECT_EQ(statistics.GetPanelPos().x, 230);
    EXPECT_EQ(statistics.GetPanelPos().y, 120 + statistics.GetExtraHeight());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A moved value and its move are each kept within the coordinate range, so their sum cannot
// overflow; the one beyond it is reported at its attribute and moves nothing.
TEST_F(StatisticsTest, AFixNearTheIntRangeIsRefusedAtItsAttribute) {
    const struct {
        std::string xml;
        const char* attribute;
        const char* y;
    } cases[] = {
        {"<a y=\"2147483000\" fix_y=\"1\"/>", "attribute \"y\"", "1000"},
        {"<a y=\"20\" fix_y=\"3000000000\"/>", "attribute \"fix_y\"", "20"},
    };
    for (const auto& c : cases) {
        reports.Clear();
        lines.Clear();
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(c.xml.data(), c.xml.data() + c.xml.size()));
        StatisticsControl::FixAttributes(document->GetRoot(), 1000);
        EXPECT_EQ(reports.Texts().size(), 1u) << c.xml;
        ASSERT_FALSE(lines.Texts().empty()) << c.xml;
        EXPECT_NE(lines.Texts()[0].find(c.attribute), std::string::npos) << lines.Texts()[0];
        EXPECT_EQ(document->GetRoot()->GetAttribute("y")->GetValue(), c.y) << c.xml;
    }
}

TEST_F(StatisticsTest, CountersStepFasterTheMoreIsLeft) {
    struct Case {
        int rest;
        float step;
    };
    for (const Case& c :
        {Case{1, 0.01f}, Case{32, 0.01f}, Case{33, 0.5f / 64}, Case{64, 0.5f / 64}, Case{1000, 0.5f / 1024}})
        EXPECT_FLOAT_EQ(Increaser::GetStep(c.rest), c.step) << c.rest;

    // 0 to 1000 in frames of 1/64 s follows a step at a time exactly.
    Increaser counter(0, 1000);
    counter.Start();
    int value = 0;
    float elapsed = 0, next = 0;
    for (int frame = 0; frame < 200; ++frame) {
        counter.Update(1.0f / 64);
        elapsed += 1.0f / 64;
        while (value < 1000 && next + Increaser::GetStep(1000 - value) < elapsed) {
            next += Increaser::GetStep(1000 - value);
            ++value;
        }
        ASSERT_NEAR(counter.GetValue(), value, 1) << "frame " << frame;
    }
    EXPECT_EQ(counter.GetValue(), 1000);
    // The sample every 2.5 s while counting: a long count hears it twice.
    Increaser longCount(0, 100000);
    longCount.Start();
    const int before = Played("counter");
    for (int frame = 0; frame < 64 * 5; ++frame) longCount.Update(1.0f / 64);
    EXPECT_EQ(longCount.GetValue(), 100000);
    EXPECT_EQ(Played("counter") - before, 2);
    // A skip over a huge amount ends at once and quietly; a negative target stays at 0.
    Increaser huge(0, 2000000000);
    huge.Start();
    huge.Update(1000.0f);
    EXPECT_EQ(huge.GetValue(), 2000000000);
    EXPECT_EQ(Played("counter") - before, 2);
    Increaser negative(0, -20);
    negative.Start();
    negative.Update(5.0f);
    EXPECT_EQ(negative.GetValue(), 0);
}

TEST_F(StatisticsTest, ANervousClickEndsEverythingInOneFrame) {
    StatisticsControl& statistics = Load(false);
    // Before "Init" nothing is armed and nothing happens.
    SendMessage("StatisticsControl", "Nervous click");
    EXPECT_FALSE(statistics.IsOkTimerArmed());
    EXPECT_TRUE(journal.empty());

    PS::SetLocalString("CurrentMode", "submersion");
    SendMessage("StatisticsControl", "Init");
    SendMessage("StatisticsControl", "Nervous click");
    const Lines expected = {"Statistics modal dialog: instantiate temp:StatisticsTemplate",
        "Statistics pulsator: pulse", "Clock holder: hide", "Clock holder: show",
        "Statistics modal dialog: set mask to gamefield_panel_hintmask",
        "Statistics modal dialog: set invert mask to gamefield_panel_hintmask_invert",
        "Statistics modal dialog: set mask pos to 693:6", "Statistics modal dialog: unset mask",
        "StatOkHolder: template StatisticsOkButton", "StatOkHolder: create top instance",
        "StatOkButtonBg: change alpha to 1.0", "StatOkButton: change alpha to 1.0"};
    EXPECT_EQ(journal, expected);
    // Counters at their ends without their sample; the trains quiet.
    EXPECT_EQ(Played("counter"), 0);
    EXPECT_EQ(Played("stat_bonus_train_short"), 0);
    EXPECT_EQ(Played("stat_bonus_train_arrive"), 0);
    drawing.gpu->ClearRecord();
    SendMessage("StatisticsControl", "DrawOuter");
    // The texts are the draws as high as the fonts (16): the total, then the values in their
    // rows' order, each at its end.
    std::vector<int> widths;
    for (const DrawnQuad& quad : DrawnQuads())
        if (std::lround(quad.top - quad.bottom) == 16) widths.push_back(int(std::lround(quad.right - quad.left)));
    const auto drawn = [](const std::string& text, const char* font) {
        return Render::device.GetFontStringWidth(text, font) - 1;
    };
    EXPECT_EQ(widths, (std::vector<int>{drawn("$170", "loading"), drawn("$40", "welcome"), drawn("$30", "welcome"),
                          drawn("$100", "welcome")}));
    // Once shown, a further click changes nothing.
    journal.clear();
    SendMessage("StatisticsControl", "Nervous click");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The round is paid as its statistics open, and the money line of the play screen (a counter of
// "Money") counts along with their rows: every frame it shows the money before the round and what
// the rows show so far, the round's whole total only once they have counted it all.
TEST_F(StatisticsTest, TheMoneyLineCountsAlongWithTheRows) {
    if (!Render::device.DoesFontExist("money23")) AddFont("money23");
    Load(false);
    PS::SetLocalString("CurrentMode", "submersion");
    PS::SetLocalInt("Money", 500);
    PS::SetLocalInt("Money shown in play", 500);
    MoneyCounterData data;
    data.variableName = "Money";
    data.oldValueStoreTo = "Money shown in play";
    data.font = "money23";
    MoneyCounter line(data);
    SendMessage("StatisticsControl", "Init");
    // As the play field pays the round when the statistics open.
    PS::SetLocalInt("Money", 500 + PS::GetLocalInt("temp:Level money total"));
    ASSERT_EQ(PS::GetLocalInt("Money"), 670);
    EXPECT_EQ(line.GetShownNumber(), 500);
    std::vector<int> shown;
    for (int frame = 0; frame < 200 && (shown.empty() || shown.back() != 670); ++frame) {
        Update(0.05f);
        line.Update(0.05f);
        drawing.gpu->ClearRecord();
        SendMessage("StatisticsControl", "DrawOuter");
        DrawnTexts drawn(*drawing.gpu, {"welcome"});
        int rows = 0;
        for (const DrawnItem& item : drawn.Items())
            if (item.isText) rows += std::stoi(item.words.substr(item.words.find_first_of("0123456789")));
        EXPECT_EQ(line.GetShownNumber(), 500 + rows) << "frame " << frame;
        if (shown.empty() || shown.back() != line.GetShownNumber()) shown.push_back(line.GetShownNumber());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 670) << "the line after the count";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_GT(shown.size(), 20u) << "the line steps with the rows' counters";
    // The count over, the line rests on the stored amount without a count of its own.
    Update(1.0f);
    line.Update(1.0f);
    EXPECT_FALSE(line.IsCounting());
    EXPECT_EQ(line.GetShownNumber(), 670);
    EXPECT_EQ(PS::GetLocalInt("Money"), 670);
}

// The time bonus draws the clock swollen by up to 8 % about its own middle, wherever the play
// screen keeps it (here at the upper right, where the sample keeps it): about a fixed point of the
// lower left it moved up and to the right, over the money line and past the window's edge.
TEST_F(StatisticsTest, TheTimeBonusSwellsTheClockAboutItsOwnMiddle) {
    AddTexture("clock", 140, 140, [](int, int) { return 0xFFFFFFFFu; });
    Load(false, "<MessageDrawControl><position x=\"726\" y=\"493\"/><messageReceiver name=\"ISpyClockControl\"/>"
                "</MessageDrawControl>");
    Receiver("Clock holder").onMessage = [](const std::string& message) {
        if (message == "draw") resourceManager.GetTexture("clock")->DrawAt(FPoint(656.0f, 423.0f));
    };
    PS::SetLocalString("CurrentMode", "submersion");
    SendMessage("StatisticsControl", "Init");
    ASSERT_TRUE(dynamic_cast<StatisticsControl*>(MessageServer::GetReceiver("StatisticsControl").operator->())
                    ->GetResult()
                    .shown[ROW_TIME]);
    float largest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        Update(0.05f);
        drawing.gpu->ClearRecord();
        SendMessage("StatisticsControl", "DrawOuter");
        for (const DrawnQuad& quad : DrawnQuads()) {
            // (The train's particles draw small, from the last picture bound.)
            if (TextureName(quad.texture) != "clock" || quad.right - quad.left < 100) continue;
            EXPECT_NEAR((quad.left + quad.right) / 2, 726.0f, 1.0f) << "frame " << frame << ": " << quad.Describe();
            EXPECT_NEAR((quad.bottom + quad.top) / 2, 493.0f, 1.0f) << "frame " << frame << ": " << quad.Describe();
            largest = std::max(largest, quad.right - quad.left);
        }
    }
    EXPECT_NEAR(largest, 140.0f * 1.08f, 1.0f) << "the clock at its largest";
}

// The mega bonus's row is labelled by its mode: the diver's bonus in a diver level, the gold
// bonus in a gold rush; the labels of the rows the mode has in common stand beside it.
TEST_F(StatisticsTest, TheMegaRowIsLabelledByItsMode) {
    Load(false);
    struct Case {
        const char* mode;
        std::vector<std::string> labels;  // drawn from the total up
    };
    const Case cases[] = {
        {"diver", {"Total", "Dive", "Hints", "Found"}}, {"goldrush", {"Total", "Gold", "Hints", "Found"}}};
    for (const Case& c : cases) {
        PS::SetLocalString("CurrentMode", c.mode);
        SendMessage("StatisticsControl", "Init");
        SendMessage("StatisticsControl", "Nervous click");
        drawing.gpu->ClearRecord();
        SendMessage("StatisticsControl", "DrawInner");
        DrawnTexts frame(*drawing.gpu, {"stat_white"});
        std::vector<std::string> labels;
        for (const DrawnItem& item : frame.Items())
            if (item.isText) labels.push_back(item.words);
        EXPECT_EQ(labels, c.labels) << c.mode;
    }
}

TEST_F(StatisticsTest, TheMegaTrainPassesTheBubblesStepByStepEvenInASkip) {
    Load(false);
    PS::SetLocalString("CurrentMode", "goldrush");
    SendMessage("StatisticsControl", "Init");
    SendMessage("StatisticsControl", "Nervous click");
    const Lines targets = To("ISpyTargetsControl");
    ASSERT_GE(targets.size(), 39u);
    EXPECT_LE(targets.size(), 42u);
    for (size_t i = 0; i + 1 < targets.size(); ++i)
        EXPECT_EQ(targets[i].find("Set bonus effect pos to "), 0u) << targets[i];
    EXPECT_EQ(targets.back(), "Bonus effect killed");
    EXPECT_EQ(To("targets holder"), (Lines{"hide", "show"}));
    EXPECT_EQ(Played("stat_bonus_train_long"), 1);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(StatisticsTest, EachScreenShowsTheNextTipAndWrapsAfterTheLast) {
    Load(false);
    for (const std::pair<int, int>& step : {std::make_pair(0, 1), std::make_pair(1, 2), std::make_pair(2, 1)}) {
        PS::SetLocalInt("NTip", step.first);
        SendMessage("StatisticsControl", "Init");
        EXPECT_EQ(PS::GetLocalInt("NTip"), step.second) << step.first;
    }
}
