// The welcome panel: the mode's title and description (wrapped and each line centred in its
// rectangle), and when the play field shows it: once per level, on "it's time to show panel" or
// at the first "persdialog is hidden".
#include "hiddenobject/welcome/InfoPanelControl.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/support/FieldFixture.h"

#include <cmath>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

class WelcomePanelTest : public FieldFixture {
protected:
    void SetUp() override {
        FieldFixture::SetUp();
        for (const char* font : {"title_font", "desc_font"})
            if (!Render::device.DoesFontExist(font)) AddFont(font);  // 9 units a letter, 16 high
        Texts({{"CollectorTitle", "Collector"}, {"DiverTitle", "Diver"}, {"GoldRushTitle", "Gold"},
            {"DeepDivingTitle", "Deep"}, {"DeepDivingDesc", "find twelve things in time"},
            {"CollectorDescloc", "gather ten pebbles"}, {"DiverDesc", "three at a time"},
            {"GoldRushDesc", "every coin"}});
        MarkShown(AllMessages());
    }
    InfoPanelControl& Panel() {
        // A new screen is built before the old one goes: the old one leaves first, with its names.
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children/></FixedChildrenListControl></ControlContainer>");
        LoadScreen("<ControlContainer><InfoPanelControl titleFont=\"title_font\" descFont=\"desc_font\">"
                   "<position x=\"100\" y=\"200\"/><messageReceiver name=\"info panel\"/>"
                   "<titlePos x=\"150\" y=\"180\"/><descRect x=\"20\" y=\"30\" width=\"130\" height=\"100\"/>"
                   "</InfoPanelControl></ControlContainer>");
        return *dynamic_cast<InfoPanelControl*>(MessageServer::GetReceiver("info panel").operator->());
    }
};

TEST_F(WelcomePanelTest, ThePanelNamesAndExplainsTheMode) {
    struct Case {
        const char* mode;
        const char* title;
        Lines lines;
    };
    // A letter takes 9 units, a blank 5: " things in time" (122) fits in 130, " find twelve things"
    // (158) does not.
    const Case cases[] = {{"submersion", "Deep", {" find twelve", " things in time"}},
        {"collector", "Collector", {" gather ten", " pebbles"}}, {"diver", "Diver", {" three at a time"}},
        {"goldrush", "Gold", {" every coin"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Field(c.mode, Singles(2));
        reports.Clear();  // what the field says of so small a level is not the panel's
        InfoPanelControl& panel = Panel();
        EXPECT_EQ(panel.GetTitle(), c.title);
        EXPECT_EQ(panel.GetDescription().GetLines(), c.lines);
        // Each line in the middle of the rectangle's width.
        for (int i = 0; i < panel.GetDescription().GetLineCount(); ++i)
            EXPECT_NEAR(panel.GetDescription().GetLineLeft(i) + panel.GetDescription().GetLineWidths()[size_t(i)] / 2.0,
                20 + 65, 1.0);
        // The title is centred on its place, relative to the panel's.
        drawing.gpu->ClearRecord();
        panel.Draw();
        const std::vector<DrawnQuad> drawn = DrawnQuads();
        ASSERT_EQ(drawn.size(), 1u + c.lines.size()) << "the title, then each line, one draw each";
        EXPECT_NEAR((drawn[0].left + drawn[0].right) / 2, 250.0f, 1.0f);
        EXPECT_NEAR((drawn[0].bottom + drawn[0].top) / 2, 380.0f, 1.0f);
        EXPECT_NEAR(drawn[0].right - drawn[0].left, 9.0f * std::string(c.title).size() - 1, 0.01f);
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(WelcomePanelTest, TheFieldShowsThePanelOncePerLevel) {
    // The field's fixture stands probes in for the dialog and the big clock.
    auto& dialog = *dynamic_cast<ProbeReceiver*>(MessageServer::GetReceiver("Welcome ispy modal dialog").operator->());
    auto& clock = *dynamic_cast<ProbeReceiver*>(MessageServer::GetReceiver("info panel clock").operator->());
    Field("submersion", Singles(2));
    Send("persdialog is hidden");
    EXPECT_EQ(dialog.received, Lines{"instantiate LevelInfoPanelTemplate"});
    EXPECT_EQ(clock.received, Lines{"Init"});
    EXPECT_TRUE(field->GetStat()->_isGameTimerStopped);
    // A dialog that ends while the panel stands leaves the clock to the panel's close, which
    // starts it (a clock started by both would be started twice).
    Send("persdialog is hidden");
    EXPECT_EQ(dialog.received.size(), 1u);
    EXPECT_TRUE(field->GetStat()->_isGameTimerStopped);
    Send("start timer");
    EXPECT_FALSE(field->GetStat()->_isGameTimerStopped);
    // The next level shows it again, here when the screen asks for it.
    Field("submersion", Singles(2));
    Send("it's time to show panel");
    EXPECT_EQ(dialog.received.size(), 2u);
    Send("persdialog is hidden");
    EXPECT_EQ(dialog.received.size(), 2u);
}

}  // namespace
