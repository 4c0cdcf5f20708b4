// The level clock: its time text and the exact form it must come in, the low-time warning and
// pulse, the relaxed level, the big clock's starting layout, the small clock's flight and the
// hand-over between the two.
#include "hiddenobject/clock/ISpyClockControl.h"

#include "core/convert/Float.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "hiddenobject/clock/ExactFloatText.h"
#include "hiddenobject/model/ISpyStat.h"
#include "hiddenobject/support/LevelFixture.h"

#include <cmath>
#include <limits>
#include <set>

namespace PS = PermanentStorage;

namespace {

using Lines = std::vector<std::string>;

// Pictures of sizes of their own, so a draw tells which it is by its size.
const struct {
    const char* name;
    int size;
} kPictures[] = {{"ispy_watch", 64}, {"ispy_watch_shadow", 66}, {"ispy_watch_blik", 62}, {"icon_deep_diving", 40},
    {"icon_deep_diving_small", 20}, {"icon_gold", 42}, {"icon_gold_small", 22}, {"icon_collector", 44},
    {"icon_collector_small", 24}, {"icon_diver", 46}, {"icon_diver_small", 26}};

class LevelClockTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Constants("<Variable name=\"TimeIsOutCollector\" type=\"float\" value=\"10\"/>"
                  "<Variable name=\"TimeIsOutDiver\" type=\"float\" value=\"10\"/>"
                  "<Variable name=\"TimeIsOutGoldRush\" type=\"float\" value=\"10\"/>"
                  "<Variable name=\"TimeIsOutSubmersion\" type=\"float\" value=\"10\"/>"
                  "<Variable name=\"StartHints\" type=\"int\" value=\"3\"/>");
        Texts({{"CollectorTitle", "Collector"}, {"DiverTitle", "Diver"}, {"GoldRushTitle", "Gold"},
            {"DeepDivingTitle", "Deep"}});
        for (const auto& picture : kPictures)
            AddTexture(picture.name, picture.size, picture.size, [](int, int) { return 0xFFFFFFFFu; });
        for (const char* font : {"timer", "name_of_level"})
            if (!Render::device.DoesFontExist(font)) AddFont(font);
        for (const char* sample : {"time_is_out", "timer_appear"}) AddSample(sample);
        PS::SetLocalString("CurrentMode", "submersion");
        field = &Receiver("GameField");
    }

    // A clock of the view at (x, y) under the receiver name.
    ISpyClockControl& Clock(const std::string& view, int x, int y, const std::string& name = "ISpyClockControl") {
        // A new screen is built before the old one goes: the old one leaves first, with its names.
        LoadScreen(
            "<ControlContainer><FixedChildrenListControl><children/></FixedChildrenListControl></ControlContainer>");
        LoadScreen("<ControlContainer>" + ClockElement(view, x, y, name) + "</ControlContainer>");
        return Get(name);
    }
    static std::string ClockElement(const std::string& view, int x, int y, const std::string& name) {
        return "<ISpyClockControl view=\"" + view + "\"><position x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(y) + "\"/><messageReceiver name=\"" + name + "\"/></ISpyClockControl>";
    }
    static ISpyClockControl& Get(const std::string& name) {
        return *dynamic_cast<ISpyClockControl*>(MessageServer::GetReceiver(name).operator->());
    }
    static void TimeLeft(float seconds, const std::string& to = "ISpyClockControl") {
        SendMessage(to, "Set time to " + Float::ToStringExact(seconds));
    }
    // The draws of the clock alone, with their alpha above 0.
    std::vector<DrawnQuad> Drawn(ISpyClockControl& clock) {
        drawing.gpu->ClearRecord();
        clock.Draw();
        std::vector<DrawnQuad> seen;
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.alpha() > 0) seen.push_back(quad);
        return seen;
    }
    // The draws of the picture of that size.
    static std::vector<DrawnQuad> OfSize(const std::vector<DrawnQuad>& quads, int size) {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : quads)
            if (quad.textureWidth == size && quad.textureHeight == size) found.push_back(quad);
        return found;
    }
    // The texts (each string one draw): draws of none of the pictures.
    static std::vector<DrawnQuad> Glyphs(const std::vector<DrawnQuad>& quads) {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& quad : quads) {
            bool picture = false;
            for (const auto& p : kPictures)
                picture = picture || (quad.textureWidth == p.size && quad.textureHeight == p.size);
            if (!picture) found.push_back(quad);
        }
        return found;
    }
    static float CentreX(const DrawnQuad& q) { return (q.left + q.right) / 2; }
    static float CentreY(const DrawnQuad& q) { return (q.bottom + q.top) / 2; }

    ProbeReceiver* field = nullptr;
};

TEST_F(LevelClockTest, TheTimeIsShownInWholeSecondsRoundedUpAndOnlyFromAnExactFloat) {
    ISpyClockControl& clock = Clock("small_icon", 600, 100);
    TimeLeft(61.2f);
    EXPECT_EQ(clock.GetTimeText(), "1:02");
    EXPECT_EQ(ReportLines(), Lines{});
    const std::string exact = Float::ToStringExact(5.0f);
    for (const std::string& bad : {std::string("5"), std::string("abc"), std::string(""),
             exact.substr(0, exact.size() - 1), Float::ToStringE(6.0f) + "/0x40A00000", exact + "0",
             // No time at all: whole seconds of them would be undefined.
             Float::ToStringExact(std::numeric_limits<float>::quiet_NaN()),
             Float::ToStringExact(-std::numeric_limits<float>::infinity())}) {
        SCOPED_TRACE(bad);
        reports.Clear();
        SendMessage("ISpyClockControl", "Set time to " + bad);
        EXPECT_EQ(clock.GetTimeText(), "1:02") << "the time shown stays";
        EXPECT_EQ(ReportLines().size(), 1u);
    }
    float value = 0;
    EXPECT_TRUE(ParseExactFloatText(Float::ToStringExact(-0.5f), value));
    EXPECT_EQ(value, -0.5f);
}

TEST_F(LevelClockTest, TheWarningPlaysOnceBelowTheThresholdInTimedLevelsOnly) {
    struct Case {
        const char* mode;
        bool relaxed;
        bool warns;
    };
    const Case cases[] = {{"submersion", false, true}, {"collector", true, false}, {"diver", true, false},
        {"submersion", true, false}, {"goldrush", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.relaxed ? " relaxed" : ""));
        PS::SetLocalString("CurrentMode", c.mode);
        PS::SetLocalBool("IsRelaxedMode", c.relaxed);
        ISpyClockControl& clock = Clock("small_icon", 600, 100);
        const size_t before = PlayedSamples().size();
        for (float t : {12.0f, 10.0f, 9.9f, 9.5f, 3.0f, -2.0f}) TimeLeft(t);
        const Lines all = PlayedSamples();
        const Lines played(all.begin() + static_cast<long>(before), all.end());
        EXPECT_EQ(played, c.warns ? Lines{"time_is_out"} : Lines{});
        EXPECT_EQ(clock.GetTimeText(), "0:-2");  // shown as the timer gives it, drawn or not
        // A new level's set-up warns afresh.
        SendMessage("ISpyClockControl", "Init");
        TimeLeft(5.0f);
        EXPECT_EQ(PlayedSamples().size() - before, c.warns ? 2u : 0u);
        // Flown in, a timed clock draws the figures "0:05" (one draw) 30 above its centre, an
        // untimed one none.
        SendMessage("ISpyClockControl", "show at position 600:100");
        for (int i = 0; i < 8; ++i) Update(0.25f);
        size_t figures = 0;
        for (const DrawnQuad& glyph : Glyphs(Drawn(clock)))
            figures += std::fabs(CentreY(glyph) - 130.0f) < 9.0f ? 1 : 0;
        EXPECT_EQ(figures, c.warns ? 1u : 0u);
    }
    EXPECT_EQ(ReportLines(), Lines{});
}

// Warned, the figures pulse every 4/3 s: a third of a second in, halfway (f2 = 0.5) between white
// and red 255, green 170, blue 128, byte by byte from the smaller byte: (255, 212, 191).
TEST_F(LevelClockTest, TheWarnedFiguresPulseTowardTheWarningColour) {
    ISpyClockControl& clock = Clock("small_icon", 600, 100);
    SendMessage("ISpyClockControl", "show at position 600:100");
    for (int i = 0; i < 8; ++i) Update(0.25f);
    TimeLeft(9.9f);
    const auto figureColours = [&] {
        std::set<uint32_t> colours;
        for (const DrawnQuad& glyph : Glyphs(Drawn(clock)))
            if (std::fabs(CentreY(glyph) - 130.0f) < 9.0f) colours.insert(glyph.color);
        return colours;
    };
    TimeLeft(10.0f);  // the warning began at 10: no pulse yet
    EXPECT_EQ(figureColours(), std::set<uint32_t>{0xFFFFFFFFu});
    TimeLeft(10.0f - 1.0f / 3.0f);
    EXPECT_EQ(figureColours(), std::set<uint32_t>{0xFFFFD4BFu});
    TimeLeft(10.0f - 4.0f / 3.0f);  // a whole pulse later: white again
    EXPECT_EQ(figureColours(), std::set<uint32_t>{0xFFFFFFFFu});
}

// The level timer hands the play screen's clock its time itself; the clock must show what the
// "Set time to" message of the same time shows, frame by frame: the figures (a new second and the
// same second), their pulse colour and the warning.
TEST_F(LevelClockTest, TheLevelTimerSetsTheClockAsItsMessageDoes) {
    Script("function Clicks_Init() end\nfunction Clicks_GetTimeToHintFlash(t) return 1000 end");
    struct Frame {
        std::string text;
        std::set<uint32_t> colours;
        size_t samples;
        bool operator==(const Frame& o) const { return text == o.text && colours == o.colours && samples == o.samples; }
    };
    std::vector<float> timesLeft;
    std::vector<Frame> frames[2];
    for (int byMessage = 0; byMessage < 2; ++byMessage) {
        SCOPED_TRACE(byMessage ? "by message" : "by the timer");
        ISpyClockControl& clock = Clock("small_icon", 600, 100);
        SendMessage("ISpyClockControl", "show at position 600:100");
        for (int i = 0; i < 8; ++i) Update(0.25f);
        const size_t before = PlayedSamples().size();
        ISpyStat stat;
        stat.levelTime = 11.5f;
        stat.StartGameTimer();
        for (int i = 0; i < 40; ++i) {
            if (byMessage) {
                TimeLeft(timesLeft[size_t(i)]);
            } else {
                stat.Update(0.1f);
                timesLeft.push_back(stat.levelTime - stat.clockTime);
            }
            Frame frame{clock.GetTimeText(), {}, PlayedSamples().size() - before};
            for (const DrawnQuad& glyph : Glyphs(Drawn(clock)))
                if (std::fabs(CentreY(glyph) - 130.0f) < 9.0f) frame.colours.insert(glyph.color);
            frames[byMessage].push_back(frame);
        }
    }
    ASSERT_EQ(frames[0].size(), frames[1].size());
    for (size_t i = 0; i < frames[0].size(); ++i) EXPECT_TRUE(frames[0][i] == frames[1][i]) << "frame " << i;
    // 11.4 s left after the first frame, 7.5 s after the last; warned below 10 s (the 16th frame),
    // and 0.6 s after that nearly at the warning colour.
    EXPECT_EQ(frames[0][0].text, "0:12");
    EXPECT_EQ(frames[0].back().text, "0:08");
    EXPECT_EQ(frames[0][14].samples, 0u);
    EXPECT_EQ(frames[0].back().samples, 1u) << "the warning once";
    EXPECT_EQ(frames[0][10].colours, std::set<uint32_t>{0xFFFFFFFFu});
    EXPECT_NE(frames[0][21].colours, std::set<uint32_t>{0xFFFFFFFFu});
    EXPECT_EQ(ReportLines(), Lines{});
}

// The big clock shows its starting layout whatever the level: the shadow, the watch, the big icon
// 5 above the centre at its own size and the glare; title and figures stay invisible.
TEST_F(LevelClockTest, TheBigClockDrawsOnlyTheWatchAndTheBigIcon) {
    for (bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "timed");
        PS::SetLocalBool("IsRelaxedMode", relaxed);
        ISpyClockControl& clock = Clock("big_icon", 300, 200, "info panel clock");
        TimeLeft(61.0f, "info panel clock");
        Update(1.0f);
        const std::vector<DrawnQuad> drawn = Drawn(clock);
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(drawn[0].textureWidth, 66);  // the shadow, black and half seen, shifted by (1.5, -1.5)
        EXPECT_EQ(drawn[0].color, 0x7F000000u);
        EXPECT_FLOAT_EQ(CentreX(drawn[0]), 301.5f);
        EXPECT_FLOAT_EQ(CentreY(drawn[0]), 198.5f);
        EXPECT_EQ(drawn[1].textureWidth, 64);
        EXPECT_FLOAT_EQ(CentreX(drawn[1]), 300.0f);
        EXPECT_EQ(drawn[2].textureWidth, 40);
        EXPECT_FLOAT_EQ(drawn[2].right - drawn[2].left, 40.0f);
        EXPECT_FLOAT_EQ(CentreX(drawn[2]), 300.0f);
        EXPECT_FLOAT_EQ(CentreY(drawn[2]), 205.0f);
        EXPECT_EQ(drawn[3].textureWidth, 62);
        // Sent a position, it only stands there.
        SendMessage("info panel clock", "show at position 100:120");
        Update(1.0f);
        const std::vector<DrawnQuad> moved = Drawn(clock);
        ASSERT_EQ(moved.size(), 4u);
        EXPECT_FLOAT_EQ(CentreX(moved[1]), 100.0f);
        EXPECT_FLOAT_EQ(CentreY(moved[1]), 120.0f);
    }
    EXPECT_EQ(PlayedSamples(), (Lines{"timer_appear", "timer_appear"}));
    EXPECT_EQ(ReportLines(), Lines{});
}

// "hide" on the big clock hands the flight to the play screen's clock from the big one's place;
// the small clock shows the figures at their size a second in, still at the start, leaves at 1.2 s
// and stands at its own place at 2 s with the small icon.
TEST_F(LevelClockTest, TheSmallClockFliesInFromTheBigClock) {
    LoadScreen("<ControlContainer><FixedChildrenListControl><children>" +
               ClockElement("big_icon", 200, 300, "info panel clock") +
               ClockElement("small_icon", 600, 100, "ISpyClockControl") +
               "</children></FixedChildrenListControl></ControlContainer>");
    ISpyClockControl& big = Get("info panel clock");
    ISpyClockControl& small = Get("ISpyClockControl");
    EXPECT_TRUE(Drawn(small).empty()) << "hidden until it flies";
    TimeLeft(61.0f);
    SendMessage("info panel clock", "hide");
    EXPECT_FALSE(big.IsVisible());
    EXPECT_TRUE(small.IsVisible());
    EXPECT_EQ(field->received, Lines{"show targets"});
    const auto watch = [&] { return OfSize(Drawn(small), 64).at(0); };
    const auto figures = [&] {
        std::vector<DrawnQuad> found;
        for (const DrawnQuad& glyph : Glyphs(Drawn(small))) {
            const DrawnQuad w = watch();
            if (CentreY(glyph) > CentreY(w) + 15.0f) found.push_back(glyph);
        }
        return found;
    };
    EXPECT_TRUE(figures().empty());
    for (int i = 0; i < 4; ++i) Update(0.25f);  // g = 0.5
    EXPECT_FLOAT_EQ(CentreX(watch()), 200.0f);
    EXPECT_FLOAT_EQ(CentreY(watch()), 300.0f);
    ASSERT_EQ(figures().size(), 1u);  // "1:01", one draw
    EXPECT_EQ(figures()[0].alpha(), 255);
    EXPECT_NEAR(figures()[0].top - figures()[0].bottom, 16.0f, 0.01f);  // the font's own height: scale 1
    Update(0.2f);                                                       // g = 0.6
    EXPECT_NEAR(CentreX(watch()), 200.0f, 0.01f);
    Update(0.2f);
    EXPECT_GT(std::fabs(CentreX(watch()) - 200.0f), 0.5f) << "on its way";
    for (int i = 0; i < 4; ++i) Update(0.2f);  // g = 1
    EXPECT_NEAR(CentreX(watch()), 600.0f, 0.01f);
    EXPECT_NEAR(CentreY(watch()), 100.0f, 0.01f);
    EXPECT_EQ(OfSize(Drawn(small), 20).size(), 1u) << "the small icon";
    EXPECT_TRUE(OfSize(Drawn(small), 40).empty());
    EXPECT_EQ(PlayedSamples(), Lines{"timer_appear"});
    EXPECT_EQ(ReportLines(), Lines{});
}

TEST_F(LevelClockTest, TheDrawQuestionDrawsAtOnce) {
    Clock("big_icon", 300, 200);
    drawing.gpu->ClearRecord();
    EXPECT_EQ(SendMessageReply("ISpyClockControl", "Draw"), "");
    EXPECT_EQ(OfSize(DrawnQuads(), 64).size(), 1u);
    SendMessage("ISpyClockControl", "wind up");
    EXPECT_EQ(ReportLines().size(), 1u);
}

}  // namespace
