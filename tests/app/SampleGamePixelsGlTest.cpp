// What a player of the sample game sees, drawn for real on the OpenGL device of a hidden window
// and read back: the tank a new player meets stands in dim water and its lamp lights it; the
// shop's slider moves its thumb along a groove that stays; a cup is presented in front of the
// player's tank in its water and ends on the tank choice's own background; a book's breaking lock
// keeps its wave on that book. The run folder's start file, as the game runs it; a program of its
// own, since the device keeps the game's fonts.
#include "app/SampleGameFixture.h"

#include "core/storage/PermanentStorage.h"
#include "gui/basebuttons/SlideBar.h"
#include "progression/shop/ShopControl.h"
#include "support/HiddenWindowDrawing.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace PS = PermanentStorage;

namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
    double Luminance() const { return 0.299 * r + 0.587 * g + 0.114 * b; }
    std::string Describe() const {
        return "rgb " + std::to_string(int(r)) + "," + std::to_string(int(g)) + "," + std::to_string(int(b));
    }
};

class SampleGamePixelsGlTest : public SampleGameFixture {
protected:
    // The mean colour of the logical rectangle (x0, y0) to (x1, y1), y up, of the last frame.
    Mean MeanOf(int x0, int y0, int x1, int y1) const {
        Mean mean;
        const std::vector<uint32_t> pixels = PixelsOf(x0, y0, x1, y1);
        for (uint32_t pixel : pixels) {
            mean.r += double(pixel >> 16 & 0xFF);
            mean.g += double(pixel >> 8 & 0xFF);
            mean.b += double(pixel & 0xFF);
        }
        const double n = pixels.empty() ? 1.0 : double(pixels.size());
        mean.r /= n, mean.g /= n, mean.b /= n;
        return mean;
    }
    void Start() {
        ASSERT_NE(screen.gl, nullptr) << screen.window.Error();
        ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
        ASSERT_TRUE(PlayUntil([this] { return LogText().find("Title: open") != std::string::npos; }, 1.0f));
        // A new player, past the tutorial (its panel would stand over the water).
        CallLuaFunction("GameSetUpPlayer");
        PS::SetLocalBool("inTutorial", false);
    }
    // The game's way into tank 1, until it stands still.
    void OpenTank() {
        const size_t opened = LogText().size();
        RunLuaString("GameOpenTank()");
        ASSERT_TRUE(
            PlayUntil([&] { return LogText().find("Tank: the tank is open", opened) != std::string::npos; }, 2.0f));
        Play(2.0f);
    }
    // The pixels of the logical rectangle (x0, y0) to (x1, y1), y up, of the last frame.
    std::vector<uint32_t> PixelsOf(int x0, int y0, int x1, int y1) const {
        return screen.gl->ReadPixels(x0, 600 - y1, x1 - x0, y1 - y0);
    }
    // The water above the sand and below the shop panel, clear of the bell and the bubbles.
    Mean Water() const { return MeanOf(120, 200, 680, 400); }

    HiddenWindowDrawing screen;
};

// Without its lamp the tank stands in water dim but blue; with it the same water is much brighter.
TEST_F(SampleGamePixelsGlTest, ANewPlayersTankIsDimWaterAndItsLampLightsIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenTank());
    const Mean unlit = Water();
    EXPECT_GT(unlit.Luminance(), 35.0) << unlit.Describe() << ": the water is not black";
    EXPECT_LT(unlit.Luminance(), 110.0) << unlit.Describe() << ": without the lamp the tank is dim";
    EXPECT_GT(unlit.b, unlit.r + 25.0) << unlit.Describe() << ": blue, as water";

    PS::SetLocalInt("1 Sunlight", 1);  // the lamp bought
    ASSERT_NO_FATAL_FAILURE(OpenTank());
    const Mean lit = Water();
    EXPECT_GT(lit.Luminance(), unlit.Luminance() * 1.5) << lit.Describe() << " lit, " << unlit.Describe() << " unlit";
    EXPECT_GT(lit.b, lit.r + 25.0) << lit.Describe();
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// The equipment tab holds more than the panel shows: its slider's thumb slides along a groove
// that stays where it is, from one end to the other; where the thumb is not, the groove shows,
// darker than the panel around it.
TEST_F(SampleGamePixelsGlTest, TheShopsSliderMovesItsThumbAlongAGrooveThatStays) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenTank());
    SendMessage("New Shop", "set tab 2");
    Play(0.5f);
    auto* shop = dynamic_cast<ShopControl*>(MessageServer::GetReceiver("New Shop").operator->());
    ASSERT_NE(shop, nullptr);
    SlideBar& slider = shop->GetSlider();
    ASSERT_GT(slider.GetKnotCount(), 0) << "the equipment tab scrolls";
    const Point track = shop->GetScreenPos() + slider.GetPosition();
    const int length = slider.GetTrackLength(), thumb = slider.GetThumbLength();
    ASSERT_LT(thumb, length - 30);
    // The groove at the centre line of a stretch of the track, against the panel just above it.
    const auto groove = [&](int from, int to) {
        return MeanOf(track.x + from, track.y - 2, track.x + to, track.y + 2);
    };
    const Mean panel = MeanOf(track.x + 4, track.y + 9, track.x + length - 4, track.y + 10);
    for (float fraction : {0.0f, 1.0f}) {
        SCOPED_TRACE("the thumb at " + std::to_string(fraction));
        slider.SetFraction(fraction);
        Play(0.2f);
        const int thumbFrom = fraction == 0.0f ? 0 : length - thumb;
        const int freeFrom = fraction == 0.0f ? thumb + 6 : 4,
                  freeTo = fraction == 0.0f ? length - 4 : length - thumb - 6;
        const Mean free = groove(freeFrom, freeTo);
        const Mean held = groove(thumbFrom + 6, thumbFrom + thumb - 6);
        EXPECT_LT(free.Luminance(), panel.Luminance() - 15.0)
            << "the groove " << free.Describe() << ", the panel " << panel.Describe();
        EXPECT_GT(held.Luminance(), free.Luminance() + 40.0)
            << "the thumb " << held.Describe() << ", the groove " << free.Describe();
    }
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// A cup won in tank 1 is presented in front of that tank in its water, as the tank screen shows
// it (a stretch right of the middle, where neither the flying cup, the books nor the tank
// screen's panels are); the presentation darkens away into the tank choice, whose own background
// then stands around the cup on its shelf as it does on any later visit.
TEST_F(SampleGamePixelsGlTest, ACupIsPresentedInFrontOfTheTankAndEndsOnTheTankChoice) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(OpenTank());
    const auto water = [this] { return MeanOf(470, 320, 640, 400); };
    const Mean tank = water();
    const auto open = [this] {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        RunLuaString("LoadControlTree('screens/choose/ChooseTank.xml')");
    };
    PS::SetLocalString("1 Cup", "Silver");
    open();
    Play(1.5f);
    const Mean behind = water();
    EXPECT_GT(behind.Luminance(), 35.0) << behind.Describe() << ": not black";
    EXPECT_NEAR(behind.r, tank.r, 15.0) << behind.Describe() << " behind the cup, the tank " << tank.Describe();
    EXPECT_NEAR(behind.g, tank.g, 15.0) << behind.Describe() << " behind the cup, the tank " << tank.Describe();
    EXPECT_NEAR(behind.b, tank.b, 15.0) << behind.Describe() << " behind the cup, the tank " << tank.Describe();
    ASSERT_TRUE(PlayUntil([this] { return LogText().find("Choose: cup finished") != std::string::npos; }, 10.0f));
    Play(2.5f);  // the darkening lifts
    const Mean presented = MeanOf(90, 420, 260, 560);

    open();  // a later visit: the cup stands on its shelf, nothing is presented
    Play(1.0f);
    const Mean later = MeanOf(90, 420, 260, 560);
    EXPECT_NEAR(presented.r, later.r, 12.0) << presented.Describe() << " after the presentation, " << later.Describe();
    EXPECT_NEAR(presented.g, later.g, 12.0) << presented.Describe() << " after the presentation, " << later.Describe();
    EXPECT_NEAR(presented.b, later.b, 12.0) << presented.Describe() << " after the presentation, " << later.Describe();
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// While book 2 breaks its lock (tank 1's cup won), its wave runs down that book alone: book 3 and
// the gap before it, and the water below the books, look as they do with book 2 open, in every
// frame of the unlock.
TEST_F(SampleGamePixelsGlTest, ABreakingLocksWaveStaysOnItsBook) {
    ASSERT_NO_FATAL_FAILURE(Start());
    PS::SetLocalString("Current Tank", "1");
    PS::SetLocalString("1 Cup", "Silver");
    // Presented already: book 1's return to the shelf starts the unlock. The pointer on no item.
    PS::SetLocalString("1 Cup Last Show", "Silver");
    MoveTo(790, 590);
    const auto open = [this] {
        const size_t from = LogText().size();
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        RunLuaString("LoadControlTree('screens/choose/ChooseTank.xml')");
        return PlayUntil([&] { return LogText().find("Choose: book finished", from) != std::string::npos; }, 4.0f);
    };
    struct Area {
        const char* name;
        int x0, y0, x1, y1;
        std::vector<uint32_t> open;
        size_t most = 0;  // the most pixels changed in a frame of the unlock, and when
        float at = 0.0f;
    };
    // Book 2's picture spans x 360 to 440 and y 250 to 360, its lock x 431 to 477.
    Area areas[] = {{"book 3 and the gap before it", 482, 240, 670, 370, {}},
        {"the water below books 2 and 3", 350, 130, 670, 245, {}}};
    PS::SetLocalBool("2 tank unlocked", true);
    ASSERT_TRUE(open()) << "book 1's return";
    Play(0.5f);
    for (Area& area : areas) area.open = PixelsOf(area.x0, area.y0, area.x1, area.y1);

    PS::SetLocalBool("2 tank unlocked", false);
    ASSERT_TRUE(open()) << "book 1's return";
    const size_t from = LogText().size();
    const auto unlocked = [&] { return LogText().find("Choose: book unlocked 2", from) != std::string::npos; };
    int frames = 0;
    // Up to the frame that reports the end (whose note of the opened tank shows below the books).
    for (Step(0.1f); frames < 60 && !unlocked(); Step(0.1f), ++frames) {
        for (Area& area : areas) {
            const std::vector<uint32_t> now = PixelsOf(area.x0, area.y0, area.x1, area.y1);
            size_t changed = 0;
            for (size_t i = 0; i < now.size(); ++i) {
                bool differs = false;
                for (int shift : {0, 8, 16})
                    differs = differs || std::abs(int(now[i] >> shift & 0xFF) - int(area.open[i] >> shift & 0xFF)) > 24;
                changed += differs ? 1 : 0;
            }
            if (changed > area.most) {
                area.most = changed;
                area.at = float(frames) * 0.1f;
            }
        }
    }
    for (const Area& area : areas)
        EXPECT_EQ(area.most, 0u) << "pixels changed in " << area.name << ", " << area.at << " s into the unlock";
    EXPECT_TRUE(unlocked());
    EXPECT_GE(frames, 35) << "the unlock takes 4 s";
    EXPECT_TRUE(PS::GetLocalBool("2 tank unlocked"));
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
