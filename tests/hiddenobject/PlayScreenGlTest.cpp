// The play screen of the run folder drawn for real and read back: the welcome panel shows over the
// field and the panels in the first frame it is open, and closes at a press on it. A program of
// its own: the render device keeps the game's fonts for the whole run, and they must be made on
// this device.
#include "hiddenobject/support/PlayScreenFixture.h"

#include "core/storage/PermanentStorage.h"
#include "support/HiddenWindowDrawing.h"

#include <cstdint>
#include <functional>

namespace PS = PermanentStorage;

namespace {

// The play screen drawn on the OpenGL device of a hidden window (the first device the harness
// makes is the window's) and read back.
class PlayScreenGlTest : public PlayScreenFixture {
protected:
    // How many pixels of the logical rectangle (x0, y0) to (x1, y1), y up, meet the condition.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(int r, int g, int b)>& condition) const {
        int count = 0;
        for (uint32_t pixel : screen.gl->ReadPixels(x0, 600 - y1, x1 - x0, y1 - y0))
            if (condition(int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF))) ++count;
        return count;
    }
    HiddenWindowDrawing screen;
};

// The welcome panel stands over the field, the bottom panel and the level's panels: in the first
// frame it is open, its ground (dark blue, 0B2A40 at 91 % over the dimmed field) covers its
// left margin, and its title and its line "Click or press a key to begin." show in light letters.
// A press on the panel itself closes it and starts the level.
TEST_F(PlayScreenGlTest, TheWelcomePanelShowsOverTheFieldAndAPressOnItBeginsTheLevel) {
    ASSERT_NE(screen.gl, nullptr) << screen.window.Error();
    PS::SetLocalBool("Shown message [ispy_submersion]", true);
    RunLuaString("PlayCurrentLevel('screens/hiddenobject/Pieces.xml')");
    PlayUntil([] { return IsReceiver("GameField"); }, 5.0f);
    ASSERT_TRUE(IsReceiver("GameField"));
    // Each frame is drawn after its update: the last one drawn is the first with the panel open.
    PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "showing"; }, 4.0f);
    ASSERT_EQ(SendMessageReply("Welcome ispy modal dialog", "get state"), "showing");

    const auto ground = [](int r, int g, int b) { return r < 30 && g > 30 && g < 60 && b > 50 && b < 85; };
    const auto bright = [](int r, int g, int b) { return r > 180 && g > 170 && b > 120; };
    EXPECT_GT(Count(143, 195, 158, 405, ground), 15 * 210 * 95 / 100) << "the panel's ground at its left margin";
    EXPECT_GT(Count(160, 184, 640, 214, bright), 150) << "the line that says how to begin";
    EXPECT_GT(Count(220, 366, 420, 396, bright), 80) << "the mode's title";

    Click(300, 300);
    PlayUntil([] { return SendMessageReply("Welcome ispy modal dialog", "get state") == "invisible"; }, 3.0f);
    EXPECT_NE(LogText().find("Level: the welcome panel closes"), std::string::npos);
    EXPECT_EQ(SendMessageReply("Welcome ispy modal dialog", "get state"), "invisible");
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
