// The hint seahorses: the vessel filled at a level's start, hints spent and the field's button,
// seahorses made at found items swimming in (and when they count), where they go, how long they
// point, the messages' texts; the vessel's lid; the counter of hints.
#include "hiddenobject/hints/FishContainerControl.h"
#include "hiddenobject/hints/HintFish.h"
#include "hiddenobject/hints/HintMessages.h"
#include "hiddenobject/hints/HintVesselCoverControl.h"
#include "hiddenobject/hints/HintsTitleControl.h"
#include "engine/render/GlyphTally.h"

#include "animation/particles/EffectLibrary.h"
#include "core/convert/Float.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/StoredNumberBounds.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"
#include "hiddenobject/support/FishFixture.h"

#include <cmath>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

const char* const kHintSeahorsesEffects =
    "<Effects>"
    "<Effect name='ShowHintEffect'><ParticleSystem numOfParticles='1' lifeInitial='0.3' needStartDeadCounter='true'"
    " deadCountTime='0'><Param name='size' initial='4'/></ParticleSystem></Effect>"
    "<Effect name='SeahorseTrainBubbles'><ParticleSystem numOfParticles='1' lifeInitial='0.3'>"
    "<Param name='size' initial='4'/></ParticleSystem></Effect>"
    "<Effect name='ISpyCoverVesselBubbles'><ParticleSystem numOfParticles='1' lifeInitial='0.3' "
    "needStartDeadCounter='true' deadCountTime='0'><Param name='size' initial='4'/></ParticleSystem></Effect>"
    "</Effects>";

class HintSeahorsesTest : public FishFixture {
protected:
    void SetUp() override {
        FishFixture::SetUp();
        AddAnimation("sh_side", 4, 20, 30);
        AddAnimation("sh_front", 2, 20, 30);
        // The vessel's inside, around the point above it at (742, 138).
        LoadTemplate(dir.Write("seahorse.xml",
            "<Templates><Template templateName='SeahorseTemplate'><Seahorse>" +
                Description(100, "x='705' y='30' width='75' height='70' minDistX='20' maxAngleDegrees='30'", "sh_side",
                    "sh_front") +
                "<scale value='0.5'/></Seahorse></Template></Templates>"));
        effectLibrary.LoadEffects(dir.Write("effects.xml", kHintSeahorsesEffects));
        Constants("<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>");
        // Every pace the scripts give is the variable "pace".
        Script("pace = 1\n"
               "for _, name in ipairs({'GetSwimInTimeScale1', 'GetSwimInTimeScale2', 'GetSwimOutTimeScale1',\n"
               "    'GetSwimOutTimeScale2', 'GetSwimOutTimeScale3', 'GetSwimOutTimeScale4',\n"
               "    'GetSpeedupByDistance'}) do\n"
               "  _G[name] = function(x) return pace end\n"
               "end");
        for (const char* sample : {"increase_hints", "open_vessel_cover"}) AddSample(sample);
        field = &Receiver("GameField");
        button = &Receiver("GameFieldHintButton");
        Math::seedRandom(5);
        ASSERT_EQ(ReportLines(), Lines{});
    }
    void TearDown() override {
        TemplateLib::RemoveTemplate("SeahorseTemplate");
        effectLibrary.Clear();
        FishFixture::TearDown();
    }

    FishContainerControl& Container(const std::string& more = "") {
        // A new screen is built before the old one goes: the old one leaves first, with its names.
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children/></FixedChildrenListControl></ControlContainer>");
        LoadScreen("<ControlContainer><FixedChildrenListControl><children><FishContainerControl>"
                   "<messageReceiver name=\"FishContainerControl\"/></FishContainerControl>" +
                   more + "</children></FixedChildrenListControl></ControlContainer>");
        return *dynamic_cast<FishContainerControl*>(MessageServer::GetReceiver("FishContainerControl").operator->());
    }
    void Send(const std::string& message) {
        SendMessage("FishContainerControl", message);
        MessageServer::DeliverPostedMessages();
    }
    // Frames of dt until the condition holds (at most the seconds given); the time it took.
    float RunUntil(const std::function<bool()>& done, float seconds = 30.0f, float dt = 0.05f) {
        float t = 0;
        while (!done() && t < seconds) {
            Update(dt);
            MessageServer::DeliverPostedMessages();
            t += dt;
        }
        return t;
    }
    // Text resources of these ids, each reading as its id.
    void HintTexts(const std::vector<std::string>& ids) {
        std::string rows;
        for (const std::string& id : ids)
            rows += "<Row><Cell><Data>" + id + "</Data></Cell><Cell><Data></Data></Cell><Cell><Data>" + id +
                    "</Data></Cell></Row>";
        resourceManager.LoadTexts(dir.Write("texts.xml",
            "<Workbook><Worksheet><Table><Row><Cell><Data>ID</Data></Cell><Cell><Data>Attributes</Data></Cell>"
            "<Cell><Data>English</Data></Cell></Row>" +
                rows + "</Table></Worksheet></Workbook>"));
    }
    static HintFish& First(FishContainerControl& container) { return *container.GetSeahorses().front().operator->(); }
    static HintFish& Last(FishContainerControl& container) { return *container.GetSeahorses().back().operator->(); }

    ProbeReceiver* field = nullptr;
    ProbeReceiver* button = nullptr;
};

TEST_F(HintSeahorsesTest, TheFirstLevelFillsTheVesselWithTheStartHintsAndStoresThem) {
    ASSERT_FALSE(PS::IsLocalNameDefined("nHints"));
    FishContainerControl& container = Container();
    Send("init seahorses");
    EXPECT_EQ(container.GetSeahorses().size(), 3u);
    EXPECT_EQ(container.GetActiveHints(), 3);
    EXPECT_EQ(PS::GetLocalInt("nHints"), 3);
    EXPECT_EQ(button->received, Lines{"Enable"});
    for (const auto& seahorse : container.GetSeahorses()) EXPECT_TRUE(seahorse->IsAvailable());
    // A player without hints: an empty vessel and no button.
    PS::SetLocalInt("nHints", 0);
    Send("init seahorses");
    EXPECT_TRUE(container.GetSeahorses().empty());
    EXPECT_EQ(button->received, (Lines{"Enable", "Disable"}));
    EXPECT_EQ(ReportLines(), Lines{});
}

// A save's absurd hint count is held at the constants' MaxHints where the store hands it out: the
// vessel gets a seahorse for each hint, and used to be filled with two thousand million of them.
TEST_F(HintSeahorsesTest, ASavesAbsurdHintCountFillsTheVesselOnlyUpToMaxHints) {
    PlayerProgress::RegisterBounds();
    Constants("<Variable name=\"StartHints\" type=\"int\" value=\"3\"/><Variable name=\"MaxHints\" type=\"int\" "
              "value=\"5\"/>");
    PS::SetLocalInt("nHints", 2147483647);
    FishContainerControl& container = Container();
    Send("init seahorses");
    EXPECT_EQ(container.GetSeahorses().size(), 5u);
    EXPECT_EQ(PS::GetLocalInt("nHints"), 5);
    StoredNumberBounds::Clear();
    EXPECT_EQ(ReportLines(), Lines{"Error: In " + PS::GetStorageFilePath() + ", element Storage/Player[@name=\"" +
                                   PS::GetActivePlayerName() +
                                   "\"]/Variable[@name=\"nHints\"], attribute "
                                   "\"value\" = 2147483647 lies outside 0 .. 5 (a seahorse is made for every hint, and "
                                   "a level hides MaxHints less that many hint items); it is read as 5"});
}

// The last hint disables the button once; a seahorse diving in enables it again before the count
// becomes 1, and counts only then: the displayed total rises (with its sound) when it reaches the
// point above the vessel, and the dive changes nothing more.
TEST_F(HintSeahorsesTest, SpendingTheLastHintAndWinningOneBack) {
    if (!Render::device.DoesFontExist("hints_font")) AddFont("hints_font");
    HintTexts({"0 hints", "1 hints", "2 hints"});
    PS::SetLocalInt("nHints", 1);
    FishContainerControl& container =
        Container("<HintsTitleControl><position x=\"742\" y=\"60\"/><font name=\"hints_font\"/>"
                  "<messageReceiver name=\"Hints\"/></HintsTitleControl>");
    Send("init seahorses");
    Send("show hint at 300:200 on item starfish");
    EXPECT_EQ(button->received, (Lines{"Enable", "Disable"}));
    EXPECT_EQ(PS::GetLocalInt("nHints"), 0);
    Send("show hint at 300:200 on item starfish");  // nothing left: ignored
    EXPECT_EQ(button->received, (Lines{"Enable", "Disable"}));

    Send("Create seahorse \"hint_shell1\" at 300:250");
    EXPECT_EQ(field->received, Lines{"seahorse created"});
    HintFish& newcomer = Last(container);
    EXPECT_EQ(newcomer.GetName(), "hint_shell1");
    EXPECT_EQ(newcomer.GetSwimState(), HintFish::SWIM_IN_ROTATION);
    // Turning toward the vessel takes a second at any pace the scripts give.
    Script("pace = 3");
    EXPECT_NEAR(RunUntil([&] { return newcomer.GetSwimState() != HintFish::SWIM_IN_ROTATION; }), 1.0f, 0.051f);
    const size_t soundsBefore = PlayedSamples().size();
    RunUntil([&] { return PS::GetLocalIntOrDef("temp:PreHints", 0) == 1; });
    EXPECT_EQ(PS::GetLocalInt("nHints"), 0) << "counted on the screen, not yet in the vessel";
    Update(0.05f);
    EXPECT_EQ(PlayedSamples().size(), soundsBefore + 1);
    EXPECT_EQ(PlayedSamples().back(), "increase_hints");
    RunUntil([&] { return newcomer.GetSwimState() == HintFish::SWIM_IN_TANK; });
    EXPECT_EQ(button->received, (Lines{"Enable", "Disable", "Enable"}));
    EXPECT_EQ(PS::GetLocalInt("nHints"), 1);
    EXPECT_EQ(PS::GetLocalInt("temp:PreHints"), 0);
    EXPECT_TRUE(newcomer.IsAvailable());
    for (int i = 0; i < 40; ++i) Update(0.05f);
    EXPECT_EQ(PlayedSamples().size(), soundsBefore + 1) << "the dive does not count again";
    // A second one swims in to a vessel that is not empty: the button stays as it is.
    Send("Create seahorse \"hint_shell2\" at 500:250");
    HintFish& second = Last(container);
    RunUntil([&] { return second.GetSwimState() == HintFish::SWIM_IN_TANK; });
    EXPECT_EQ(PS::GetLocalInt("nHints"), 2);
    EXPECT_EQ(button->received, (Lines{"Enable", "Disable", "Enable"}));
    EXPECT_EQ(ReportLines(), Lines{});
}

// No segment of the way in is vertical: an item at the vessel's x shifts that seahorse's point
// above the vessel by 2, one a unit away by 1, others not at all.
TEST_F(HintSeahorsesTest, ASeahorseAtTheVesselsXShiftsItsOwnVesselPoint) {
    const struct {
        int x;
        int vesselX;
    } cases[] = {{742, 740}, {743, 741}, {741, 743}, {744, 742}, {740, 742}, {300, 742}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        HintFish seahorse("s");
        seahorse.StartSwimToTank(c.x, 200);
        EXPECT_EQ(seahorse.GetVesselPoint().x, c.vesselX);
        EXPECT_EQ(seahorse.GetVesselPoint().y, 138);
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// Sent out, a seahorse tells the field when it points at the item and when it has gone; it points
// for 1.5 s whatever pace the scripts give; an item straight below the vessel is approached from
// the left and pointed at from its left, to the right.
TEST_F(HintSeahorsesTest, ASeahorseShowsTheItemAndPointsForOneAndAHalfSeconds) {
    struct Case {
        const char* pace;
        int x;
    };
    for (const Case& c : {Case{"1", 300}, Case{"4", 742}, Case{"2", 600}}) {
        SCOPED_TRACE(std::string("pace ") + c.pace + ", item at x " + std::to_string(c.x));
        Script(std::string("pace = ") + c.pace);
        field->received.clear();
        PS::SetLocalInt("nHints", 1);
        FishContainerControl& container = Container();
        Send("init seahorses");
        HintFish& seahorse = First(container);
        Send("show hint at " + std::to_string(c.x) + ":300 on item item 7");
        EXPECT_EQ(seahorse.GetSwimState(), HintFish::SWIM_OUT_INIT);
        EXPECT_FALSE(seahorse.IsAvailable());
        RunUntil([&] { return seahorse.GetSwimState() == HintFish::SWIM_OUT_POINT_TO_ITEM; });
        ASSERT_EQ(field->received, Lines{"Seahorse is showing item item 7"});
        const float expectedSide = c.x == 742 ? 1.0f : (c.x < 742 ? -1.0f : 1.0f);
        EXPECT_EQ(seahorse.GetFromPoint().GetX(), float(c.x));
        EXPECT_EQ(seahorse.GetToPoint().GetX(), float(c.x) + expectedSide);
        if (c.x == 742) {
            EXPECT_EQ(seahorse.GetVesselPoint().x, 741) << "came down from the left";
        }
        const float pointing = RunUntil([&] { return seahorse.GetSwimState() != HintFish::SWIM_OUT_POINT_TO_ITEM; });
        EXPECT_NEAR(pointing, 1.5f, 0.051f);
        EXPECT_EQ(seahorse.GetSwimState(), HintFish::SWIM_OUT_SWIM_OUT);
        RunUntil([&] { return container.GetSeahorses().empty(); }, 60.0f);
        EXPECT_TRUE(container.GetSeahorses().empty()) << "gone once off the screen";
        EXPECT_EQ(field->received, (Lines{"Seahorse is showing item item 7", "hint shown, item id item 7"}));
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(HintSeahorsesTest, TheMessagesTextsAreReadOrReported) {
    struct Case {
        const char* argument;
        bool ok;
        int x, y;
        const char* id;
    };
    const Case showHints[] = {{"10:20 on item 7", true, 10, 20, "7"}, {"-5:300 on item a b", true, -5, 300, "a b"},
        {"10 20 on item 7", false, 0, 0, ""}, {"10: on item 7", false, 0, 0, ""}, {"10:20on item 7", false, 0, 0, ""},
        {"10:20 at item 7", false, 0, 0, ""}, {"x:20 on item 7", false, 0, 0, ""}, {"10:20", false, 0, 0, ""},
        {"99999999999:1 on item 7", false, 0, 0, ""}};
    for (const Case& c : showHints) {
        SCOPED_TRACE(c.argument);
        reports.Clear();
        hintmessages::ShowHint request;
        EXPECT_EQ(hintmessages::ParseShowHint(c.argument, request), c.ok);
        EXPECT_EQ(ReportLines().size(), c.ok ? 0u : 1u);
        if (!c.ok) continue;
        EXPECT_EQ(request.x, c.x);
        EXPECT_EQ(request.y, c.y);
        EXPECT_EQ(request.itemId, c.id);
    }
    const Case creates[] = {{"\"hint_a2\" at 300:200", true, 300, 200, "hint_a2"},
        {"hint_a2 at 300:200", false, 0, 0, ""}, {"\"hint_a2 at 300:200", false, 0, 0, ""},
        {"\"hint_a2\" 300:200", false, 0, 0, ""}, {"\"hint_a2\" at 300-200", false, 0, 0, ""}};
    for (const Case& c : creates) {
        SCOPED_TRACE(c.argument);
        reports.Clear();
        hintmessages::CreateSeahorse request;
        EXPECT_EQ(hintmessages::ParseCreateSeahorse(c.argument, request), c.ok);
        EXPECT_EQ(ReportLines().size(), c.ok ? 0u : 1u);
        if (c.ok) {
            EXPECT_EQ(request.name + " " + std::to_string(request.x) + ":" + std::to_string(request.y),
                std::string(c.id) + " 300:200");
        }
    }
    hintmessages::SetSeahorse set;
    ASSERT_TRUE(hintmessages::ParseSetSeahorse("\"s\" additional angle = " + Float::ToStringExact(-90.5f), set));
    EXPECT_TRUE(set.isAngle);
    EXPECT_EQ(set.value, -90.5f);
    ASSERT_TRUE(hintmessages::ParseSetSeahorse("\"s\" additional scale = 0.25", set));
    EXPECT_FALSE(set.isAngle);
    EXPECT_EQ(set.value, 0.25f);
    reports.Clear();
    EXPECT_FALSE(hintmessages::ParseSetSeahorse("\"s\" additional size = 2", set));
    EXPECT_EQ(ReportLines().size(), 1u);
}

// A seahorse that is not there is reported and nothing changes; the one named gets the value.
TEST_F(HintSeahorsesTest, SetSeahorseReachesTheNamedSeahorseOnly) {
    FishContainerControl& container = Container();
    Send("init seahorses");
    Send("Create seahorse \"found1\" at 200:300");
    Send("Set seahorse \"found1\" additional scale = 0.5");
    Send("Set seahorse \"found2\" additional scale = 0.5");
    EXPECT_EQ(ReportLines().size(), 1u);
    EXPECT_EQ(Last(container).GetAdditionalScale(), 0.5f);
    EXPECT_EQ(First(container).GetAdditionalScale(), 1.0f);
    EXPECT_EQ(container.GetSeahorses().size(), 4u);
    Send("Dance");
    EXPECT_EQ(ReportLines().size(), 2u);
}

class HintVesselCoverTest : public HintSeahorsesTest {
protected:
    HintVesselCoverControl& Cover(int activeSize = 40) {
        AddTexture("ispy_hint_cover", 40, 20, [](int, int) { return 0xFFFFFFFFu; });
        AddTexture("ispy_hint_cover_active", activeSize, 20, [](int, int) { return 0xFFFFFFFFu; });
        LoadScreen("<ControlContainer><HintVesselCoverControl><position x=\"700\" y=\"110\"/>"
                   "<messageReceiver name=\"HintVesselCoverControl\"/><RotatePoint x=\"4\" y=\"10\"/>"
                   "<BubblesPos x=\"720\" y=\"120\"/></HintVesselCoverControl></ControlContainer>");
        return *dynamic_cast<HintVesselCoverControl*>(
            MessageServer::GetReceiver("HintVesselCoverControl").operator->());
    }
};

// Opening takes 0.8 s, eased twice at both ends: a quarter of the way the lid has turned 2.8125
// degrees (0.25 -> 0.125 -> 0.03125 of a quarter turn), halfway 45, three quarters 87.1875.
TEST_F(HintVesselCoverTest, TheLidSwingsOpenHoldsAndShuts) {
    HintVesselCoverControl& cover = Cover();
    SendMessage("HintVesselCoverControl", "open");
    EXPECT_EQ(PlayedSamples(), Lines{"open_vessel_cover"});
    const struct {
        float dt;
        int state;
        float angle;
    } steps[] = {{0.2f, HintVesselCoverControl::OPENING, -2.8125f}, {0.2f, HintVesselCoverControl::OPENING, -45.0f},
        {0.2f, HintVesselCoverControl::OPENING, -87.1875f}, {0.25f, HintVesselCoverControl::HELD, -90.0f},
        {1.0f, HintVesselCoverControl::HELD, -90.0f}, {1.0f, HintVesselCoverControl::HELD, -90.0f},
        {0.9f, HintVesselCoverControl::HELD, -90.0f}, {0.15f, HintVesselCoverControl::SHUTTING, -90.0f},
        {0.2f, HintVesselCoverControl::SHUTTING, -87.1875f}, {0.65f, HintVesselCoverControl::SHUT, 0.0f}};
    for (const auto& step : steps) {
        Update(step.dt);
        EXPECT_EQ(cover.GetState(), step.state);
        EXPECT_NEAR(cover.GetAngle(), step.angle, 0.01f);
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(HintVesselCoverTest, OpenWhileShuttingTurnsBackFromTheSameAngleAndWhileHeldHoldsAgain) {
    HintVesselCoverControl& cover = Cover();
    SendMessage("HintVesselCoverControl", "open");
    Update(0.85f);  // held
    Update(1.0f);   // the screen takes frames of at most a second
    Update(1.0f);
    SendMessage("HintVesselCoverControl", "open");  // the 3 s start again
    Update(1.0f);
    Update(1.0f);
    Update(0.5f);
    EXPECT_EQ(cover.GetState(), HintVesselCoverControl::HELD);
    Update(0.6f);
    EXPECT_EQ(cover.GetState(), HintVesselCoverControl::SHUTTING);
    Update(0.3f);
    const float angle = cover.GetAngle();
    SendMessage("HintVesselCoverControl", "open");
    EXPECT_EQ(cover.GetState(), HintVesselCoverControl::OPENING);
    EXPECT_FLOAT_EQ(cover.GetAngle(), angle);
    EXPECT_EQ(PlayedSamples(), Lines{"open_vessel_cover"}) << "only a shut lid creaks";
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(HintVesselCoverTest, CoversOfTwoSizesAreReported) {
    Cover(41);
    EXPECT_EQ(ReportLines().size(), 1u);
}

// The counter asks for its text every frame: a count without one shows the number and is
// reported once, not every frame.
TEST_F(HintSeahorsesTest, ACountWithoutItsTextShowsTheNumberReportedOnce) {
    if (!Render::device.DoesFontExist("hints_font")) AddFont("hints_font");
    HintTexts({"1 hints"});
    PS::SetLocalInt("nHints", 1);
    LoadScreen("<ControlContainer><HintsTitleControl><position x=\"742\" y=\"60\"/><font name=\"hints_font\"/>"
               "<messageReceiver name=\"Hints\"/></HintsTitleControl></ControlContainer>");
    auto& counter = *dynamic_cast<HintsTitleControl*>(MessageServer::GetReceiver("Hints").operator->());
    EXPECT_EQ(counter.TextFor(1), "1 hints");
    EXPECT_EQ(ReportLines(), Lines{});
    PS::SetLocalInt("nHints", 7);
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_EQ(counter.GetShownCount(), 7);
    EXPECT_EQ(counter.TextFor(7), "7");
    EXPECT_EQ(ReportLines().size(), 1u);
    EXPECT_EQ(PlayedSamples(), Lines{"increase_hints"});
    PS::SetLocalInt("nHints", 6);  // falling: no sound
    for (int i = 0; i < 12; ++i) Frame(0.1f);
    EXPECT_EQ(counter.GetShownCount(), 6);
    EXPECT_EQ(PlayedSamples(), Lines{"increase_hints"});
}

TEST_F(HintSeahorsesTest, TheCounterDrawsTheTextOfTheCountItShowsAfterEachChange) {
    if (!Render::device.DoesFontExist("hints_font")) AddFont("hints_font");
    HintTexts({"1 hints", "2 hints"});
    PS::SetLocalInt("nHints", 1);
    LoadScreen("<ControlContainer><HintsTitleControl><position x=\"742\" y=\"60\"/><font name=\"hints_font\"/>"
               "<messageReceiver name=\"Hints\"/></HintsTitleControl></ControlContainer>");
    // Where in the font picture each glyph a frame draws lies, once the count has settled.
    auto settledGlyphs = [this] {
        for (int i = 0; i < 15; ++i) Frame(0.1f);
        GlyphTally::SetOn(true);
        Frame(0.1f);
        std::vector<float> glyphs;
        for (const GlyphTally::Run& run : GlyphTally::Take())
            for (size_t i = 0; i < run.vertices.size(); i += 6) glyphs.push_back(run.vertices[i].u);
        GlyphTally::SetOn(false);
        return glyphs;
    };
    const std::vector<float> one = settledGlyphs();
    ASSERT_EQ(one.size(), 6u) << "1hints";
    PS::SetLocalInt("nHints", 2);
    const std::vector<float> two = settledGlyphs();
    ASSERT_EQ(two.size(), 6u);
    EXPECT_NE(two[0], one[0]) << "the digit is the new count's";
    EXPECT_EQ(std::vector<float>(two.begin() + 1, two.end()), std::vector<float>(one.begin() + 1, one.end()));
    PS::SetLocalInt("nHints", 3);  // no text: the number alone
    EXPECT_EQ(settledGlyphs().size(), 1u);
    for (const int count : {1, 2, 1}) {
        PS::SetLocalInt("nHints", count);
        EXPECT_EQ(settledGlyphs(), count == 1 ? one : two) << count;
    }
}

}  // namespace
