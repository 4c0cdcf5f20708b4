// The scroll panels: coasting to exactly the next checkpoint, clicks that add checkpoints, holding
// to an end, a panel with one checkpoint, speeds that rise with the holding time, the wheel, the
// owner's "set Y " and "set ", and where the position and motion live (the player's variables or
// the control).
#include "gui/scroll/ScrollFixture.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "gui/scroll/ScrollData.h"

namespace {

const char* const kFiveStops = "base=\"0\" difference=\"50\" amount=\"5\"";  // 0, 50, ..., 200

class ScrollPanelTest : public ScrollFixture {
protected:
    // Probes in place of the buttons, to see every status the panel sends.
    void ProbeButtons() {
        minButton = &Receiver("p min button");
        maxButton = &Receiver("p max button");
    }
    // The textures of a settled frame that are the buttons' faces.
    Lines ButtonFaces() {
        for (int i = 0; i < 3; ++i) Update(0.1f);  // the cross-fades
        Draw();
        Lines faces;
        for (const DrawnQuad& quad : DrawnQuads()) {
            const std::string name = TextureName(quad.texture);
            if (name.compare(0, 4, "min_") == 0 || name.compare(0, 4, "max_") == 0) faces.push_back(name);
        }
        return faces;
    }

    ProbeReceiver* minButton = nullptr;
    ProbeReceiver* maxButton = nullptr;
};

}  // namespace

TEST_F(ScrollPanelTest, AReleaseBetweenCheckpointsCoastsAtBaseSpeedAndStopsExactlyOnTheNextOne) {
    ProbeButtons();
    LoadScreen(Page(Panel("V", 0, kFiveStops)));
    EXPECT_EQ(Frames(1, 0.1f), (std::vector<int>{0}));
    Send({"min pressed"});
    EXPECT_EQ(Frames(1, 0.25f), (std::vector<int>{25}));
    Send({"min not pressed"});
    // The second frame's step of 40 would reach 65: the panel stops on 50 and stays.
    EXPECT_EQ(Frames(3, 0.4f), (std::vector<int>{50, 50, 50}));
    // A frame too short for a whole step keeps its time for the next one.
    Send({"min pressed"});
    EXPECT_EQ(Frames(3, 0.004f), (std::vector<int>{50, 50, 51}));
    EXPECT_EQ(maxButton->received, (Lines{"position minimal", "position not minimal"}));
    EXPECT_EQ(minButton->received, (Lines{"position not maximal"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ScrollPanelTest, HoldingTheMinSideToTheEndStopsThereAndTellsEachButtonOnce) {
    ProbeButtons();
    LoadScreen(Page(Panel("V", 0, kFiveStops)));
    Update(0.1f);
    Send({"min pressed"});
    const std::vector<int> ys = Frames(10, 0.25f);
    EXPECT_EQ(ys, (std::vector<int>{25, 50, 75, 100, 125, 150, 175, 200, 200, 200}));
    Send({"min not pressed"});
    Frames(4, 0.25f);
    EXPECT_EQ(Y(), 200);
    EXPECT_EQ(minButton->received, (Lines{"position not maximal", "position maximal"}));
    EXPECT_EQ(maxButton->received, (Lines{"position minimal", "position not minimal"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The real buttons: held, the min button takes the panel to its end and disables itself there;
// the max button, disabled at the start, comes back as soon as the panel leaves it.
TEST_F(ScrollPanelTest, TheMinButtonHeldToTheEndDisablesItselfAndFreesTheMaxButton) {
    LoadScreen(Page(Panel("V", 0, kFiveStops) + Button("Min", 300, 100) + Button("Max", 300, 50)));
    Update(0.1f);
    EXPECT_EQ(ButtonFaces(), (Lines{"min_normal", "max_disabled"}));
    Press(310, 110);
    Frames(10, 0.25f);
    EXPECT_EQ(Y(), 200);
    Release(310, 110);
    Frames(4, 0.25f);
    EXPECT_EQ(Y(), 200);
    EXPECT_EQ(ButtonFaces(), (Lines{"min_disabled", "max_normal"}));
    EXPECT_EQ(maxEvents->received, (Lines{"disabled", "normal"}));
    EXPECT_EQ(minEvents->received, (Lines{"active", "pressed", "disabled"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Each click of the max button before the panel arrives adds a checkpoint to go.
TEST_F(ScrollPanelTest, ThreeQuickClicksCoastThreeCheckpointsOrToTheEnd) {
    struct Case {
        int start;
        std::vector<int> ys;
    };
    const Case cases[] = {
        {200, {175, 150, 125, 100, 75, 50, 50, 50}},
        {100, {75, 50, 25, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Reload(Page(Panel("V", c.start, kFiveStops) + Button("Min", 300, 100) + Button("Max", 300, 50)));
        Update(0.1f);
        for (int i = 0; i < 3; ++i) Click(310, 60);
        EXPECT_EQ(Frames(8, 0.25f), c.ys) << c.start;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// One checkpoint: the panel never moves, and its buttons are disabled or, with a dispatcher,
// never shown. An amount below 1 is reported and leaves the base alone.
TEST_F(ScrollPanelTest, OneCheckpointNeverMovesAndOffersNoButtons) {
    const std::string templates = "<Template templateName=\"buttons\"><FixedChildrenListControl><children>" +
                                  Button("Min", 300, 100) + Button("Max", 300, 50) +
                                  "</children></FixedChildrenListControl></Template>"
                                  "<Template templateName=\"none\"><FixedChildrenListControl/></Template>";
    const std::string dispatcher = "<ScrollDispatcherControl><messageReceiver name=\"p button dispatcher\"/>"
                                   "<templates normal=\"buttons\" hidden=\"none\"/></ScrollDispatcherControl>";
    const std::string withDispatcher = "speed=\"100\" storageMode=\"object\" isButtonDispatcher=\"true\"";
    struct Case {
        std::string screen;
        Lines faces;
        const char* report;
    };
    const Case cases[] = {
        {Page(Panel("V", 40, "base=\"40\" difference=\"50\" amount=\"1\"") + Button("Min", 300, 100) +
              Button("Max", 300, 50)),
            {"min_disabled", "max_disabled"}, nullptr},
        {Page(templates + Panel("V", 40, "base=\"40\" difference=\"50\" amount=\"1\"", withDispatcher) + dispatcher),
            {}, nullptr},
        {Page(Panel("V", 40, "base=\"40\" difference=\"50\" amount=\"0\"") + Button("Min", 300, 100) +
              Button("Max", 300, 50)),
            {"min_disabled", "max_disabled"}, "amount > 0"},
        // The same dispatcher shows the buttons once there is somewhere to go.
        {Page(templates + Panel("V", 40, "base=\"40\" difference=\"50\" amount=\"2\"", withDispatcher) + dispatcher),
            {"min_normal", "max_disabled"}, nullptr},
    };
    for (const Case& c : cases) {
        reports.Clear();
        Reload(c.screen);
        Update(0.1f);
        EXPECT_EQ(ButtonFaces(), c.faces) << c.screen;
        if (c.faces.empty()) {
            Send({"min pressed"});
            EXPECT_EQ(Frames(3, 0.25f), (std::vector<int>{40, 40, 40})) << c.screen;
        }
        if (c.report == nullptr) {
            EXPECT_TRUE(reports.Texts().empty()) << c.screen << ": " << reports.Texts().front();
        } else {
            EXPECT_EQ(reports.Count(), 1u) << c.screen;
            EXPECT_TRUE(reports.Contains(c.report)) << c.screen;
        }
    }
}

TEST_F(ScrollPanelTest, ANegativeDifferenceMakesTheBaseTheLastCheckpoint) {
    ProbeButtons();
    LoadScreen(Page(Panel("V", 100, "base=\"100\" difference=\"-50\" amount=\"3\"")));
    Update(0.1f);
    EXPECT_EQ(minButton->received, (Lines{"position maximal"}));
    Send({"max pressed", "max not pressed"});
    EXPECT_EQ(Frames(3, 0.25f), (std::vector<int>{75, 50, 50}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Pairs (0.5 s: 200, 1.5 s: 400) over the base speed 100; each frame goes at the speed of the
// time held at its end. Let go, the panel coasts at the base speed.
TEST_F(ScrollPanelTest, TheSpeedRisesWithTheHoldingTimeAndCoastingGoesAtTheBaseSpeed) {
    LoadScreen(Page("<Template templateName=\"speeds\"><speeds><pair time=\"0.5\" speed=\"200\"/>"
                    "<pair time=\"1.5\" speed=\"400\"/></speeds></Template>" +
                    Panel("V", 0, "base=\"0\" difference=\"1000\" amount=\"3\"",
                        "speed=\"100\" speedsTemplate=\"speeds\" storageMode=\"object\"")));
    Receiver("p min button");
    Receiver("p max button");
    Send({"min pressed"});
    EXPECT_EQ(Frames(8, 0.25f), (std::vector<int>{25, 75, 125, 175, 225, 325, 425, 525}));
    Send({"min not pressed"});
    EXPECT_EQ(Frames(3, 0.25f), (std::vector<int>{550, 575, 600}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// A wheel step over one of the panel's children is one click; over nothing of the panel it is
// left to others.
TEST_F(ScrollPanelTest, AWheelStepOverAChildIsOneClick) {
    ProbeButtons();
    LoadScreen(Page(Panel("V", 0, kFiveStops, "speed=\"100\" storageMode=\"object\"",
        "<StaticTextureControl>" + At(100, 100) + "<texture textureId=\"card\"/></StaticTextureControl>")));
    Update(0.1f);
    MoveTo(400, 400);
    Wheel(-120);
    EXPECT_EQ(Frames(3, 0.25f), (std::vector<int>{0, 0, 0}));
    MoveTo(110, 110);
    Wheel(-120);  // backward: the min side
    EXPECT_EQ(Frames(3, 0.25f), (std::vector<int>{25, 50, 50}));
    MoveTo(110, 160);  // the card has come up with the panel
    Wheel(120);
    EXPECT_EQ(Frames(3, 0.25f), (std::vector<int>{25, 0, 0}));
    // Every frame checks the status; only the changes went out.
    EXPECT_EQ(maxButton->received, (Lines{"position minimal", "position not minimal", "position minimal"}));
    EXPECT_EQ(minButton->received, (Lines{"position not maximal"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ScrollPanelTest, SetYMovesForAMomentAndSetMovesForGood) {
    ProbeButtons();
    LoadScreen(Page(Panel("V", 0, kFiveStops)));
    Update(0.1f);
    Send({"set Y 40"});
    EXPECT_EQ(Y(), 40);
    Update(0.1f);
    EXPECT_EQ(Y(), 0);
    Send({"set 40"});
    EXPECT_EQ(Y(), 40);
    EXPECT_EQ(Frames(2, 0.1f), (std::vector<int>{40, 40}));
    // "set Y " is the vertical panel's alone, and a number must be all of the rest.
    Reload(Page(Panel("H", 0, kFiveStops)));
    Send({"set Y 40", "set 40x"});
    EXPECT_EQ(reports.Count(), 2u);
    EXPECT_EQ(SendMessageReply("p", "get Y"), "");
    EXPECT_EQ(reports.Count(), 3u);
}

// Mode local: the position and the motion belong to the player and outlive the screen; mode
// object: every build starts at the XML position, at rest.
TEST_F(ScrollPanelTest, ModeLocalKeepsPositionAndMotionPerPlayer) {
    const std::string local = Page(Panel("V", 0, kFiveStops, "speed=\"100\" storageMode=\"local\""));
    ProbeButtons();
    PermanentStorage::CreatePlayer("Other");  // which makes Other the active player
    PermanentStorage::SetActivePlayer("Tester");
    LoadScreen(local);
    Send({"min pressed"});
    EXPECT_EQ(Frames(1, 0.25f), (std::vector<int>{25}));
    Send({"min not pressed"});  // coasting on towards 50 ...

    PermanentStorage::SetActivePlayer("Other");  // ... but another player comes
    EXPECT_EQ(Frames(2, 0.25f), (std::vector<int>{0, 0}));
    Send({"max pressed", "max not pressed"});  // at the first checkpoint: nowhere to go
    PermanentStorage::SetActivePlayer("Tester");
    EXPECT_EQ(Frames(1, 0.25f), (std::vector<int>{50}));

    Send({"min pressed"});
    Frames(1, 0.25f);
    Send({"min not pressed"});  // on towards 100
    Reload(local);
    EXPECT_EQ(Frames(2, 0.25f), (std::vector<int>{100, 100}));
    EXPECT_EQ(PermanentStorage::GetLocalInt("p pos"), 100);

    Reload(Page(Panel("V", 0, kFiveStops)));
    Send({"min pressed"});
    Frames(1, 0.25f);
    Send({"min not pressed"});
    Reload(Page(Panel("V", 0, kFiveStops)));
    EXPECT_EQ(Frames(2, 0.25f), (std::vector<int>{0, 0}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The horizontal panel carries its children along x.
TEST_F(ScrollPanelTest, TheHorizontalPanelMovesItsChildrenAlongX) {
    ProbeButtons();
    LoadScreen(Page(Panel("H", 0, "base=\"0\" difference=\"-100\" amount=\"3\"", "speed=\"100\" storageMode=\"object\"",
        "<StaticTextureControl>" + At(300, 200) + "<texture textureId=\"card\"/></StaticTextureControl>")));
    Send({"max pressed", "max not pressed"});
    for (int i = 0; i < 4; ++i) Update(0.5f);
    Draw();
    ASSERT_EQ(DrawnQuads().size(), 1u);
    EXPECT_EQ(DrawnQuads()[0].left, 200);
    EXPECT_EQ(DrawnQuads()[0].bottom, 200);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Faults in the data or the player's file are reported once and the panel goes on sensibly.
TEST_F(ScrollPanelTest, AStoredMotionOutOfRangeIsReportedAndThePanelRests) {
    ProbeButtons();
    PermanentStorage::SetLocalInt("p current direction", 5);
    PermanentStorage::SetLocalFloat("p time", -3.0f);
    LoadScreen(Page(Panel("V", 0, kFiveStops, "speed=\"100\" storageMode=\"local\"")));
    EXPECT_EQ(reports.Count(), 2u);
    EXPECT_TRUE(reports.Contains("-1 <= _direction && _direction <= 1"));
    EXPECT_TRUE(reports.Contains("0.0f <= _time && _time < _speed"));
    EXPECT_EQ(Frames(3, 0.25f), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(reports.Count(), 2u);
}

TEST_F(ScrollPanelTest, RestingOffACheckpointIsReportedOnceNotEveryFrame) {
    ProbeButtons();
    LoadScreen(Page(Panel("V", 0, kFiveStops)));
    Send({"min pressed", "min not pressed"});
    Frames(3, 0.25f);
    Send({"set 40"});
    EXPECT_EQ(Frames(5, 0.25f), (std::vector<int>{40, 40, 40, 40, 40}));
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("_checkpoints.find(pos) != _checkpoints.end()"));
    // Moving on from there ends it; a second time off a checkpoint is said again.
    Send({"min pressed", "min not pressed"});
    Frames(2, 0.25f);
    EXPECT_EQ(Y(), 50);
    Send({"set 10"});
    Frames(3, 0.25f);
    EXPECT_EQ(reports.Count(), 2u);
}

TEST_F(ScrollPanelTest, ASpeedNotAbove0IsReportedAndTheCarriedTimeStaysANumber) {
    ProbeButtons();
    LoadScreen(Page(Panel("V", 0, kFiveStops, "speed=\"0\" storageMode=\"object\"")));
    EXPECT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("_speed > 0"));
    Send({"min pressed"});
    EXPECT_EQ(Frames(2, 1.0f), (std::vector<int>{1, 2}));
    EXPECT_EQ(reports.Count(), 1u);
}

// Checkpoints from a hostile file: an amount without a cap took memory and time without end, and
// base + k * difference wrapped past the int range. Each is reported and the set stays bounded.
TEST(ScrollPanelData, CheckpointsAreBoundedInNumberAndRange) {
    struct Case {
        const char* checkpoints;
        size_t count;
        int first, last;
        const char* fault;
    } cases[] = {
        {"base=\"0\" difference=\"1\" amount=\"2000000000\"", 10000, 0, 9999, "amount <= 10000"},
        {"base=\"0\" difference=\"2147483647\" amount=\"3\"", 1, 0, 0, "checkpoint within the coordinate range"},
        {"base=\"0\" difference=\"-600000\" amount=\"4\"", 2, -600000, 0, "checkpoint within the coordinate range"},
        {"base=\"2000000000\" difference=\"1\" amount=\"2\"", 1, 0, 0, "checkpoint within the coordinate range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checkpoints);
        const std::string xml = std::string("<VScrollPanelControl speed=\"10\" storageMode=\"object\"><checkpoints ") +
                                c.checkpoints + "/></VScrollPanelControl>";
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        CapturedReports reports;
        const ScrollPanelData data = ScrollPanelData::Read(ElementReader(document->GetRoot()));
        ASSERT_EQ(data.checkpoints.size(), c.count);
        EXPECT_EQ(*data.checkpoints.begin(), c.first);
        EXPECT_EQ(*data.checkpoints.rbegin(), c.last);
        ASSERT_EQ(reports.Texts().size(), 1u);
        EXPECT_NE(reports.Texts()[0].find(c.fault), std::string::npos) << reports.Texts()[0];
    }
}
