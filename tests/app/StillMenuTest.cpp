// The sample menu once its entry is over (the buttons swung in), the mouse parked: what still
// shows a new frame there, counted as the drawing device presents frames. Only the talking head
// does (its idle animation: a blink every 3 to 7 s, its eyes looking left and right, its mouth and
// brow cross-fading); the rest of the menu stands still, so the frame loop sleeps between the
// head's moves.
#include "app/SampleGameFixture.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

class StillMenuTest : public SampleGameFixture {
protected:
    // Frames of 1/60 s for the seconds given; the frames the device presented meanwhile.
    uint64_t PresentedOver(float seconds) {
        const uint64_t before = drawing.gpu->PresentedFrames();
        for (int frame = 0; frame < int(seconds * 60); ++frame) Step(1.0f / 60);
        return drawing.gpu->PresentedFrames() - before;
    }
};

std::string WithoutElement(std::string screen, const std::string& name) {
    const size_t start = screen.find("<" + name + ">");
    const std::string end = "</" + name + ">";
    const size_t stop = screen.find(end, start);
    if (start == std::string::npos || stop == std::string::npos) return screen;
    return screen.erase(start, stop + end.size() - start);
}

TEST_F(StillMenuTest, AfterItsEntryOnlyTheHeadShowsNewFrames) {
    ASSERT_TRUE(RunLuaFile("start.lua")) << LogText();
    std::ifstream file("screens/menu/Menu.xml");
    std::stringstream menu;
    menu << file.rdbuf();
    ASSERT_NE(menu.str().find("<HeadControl>"), std::string::npos);

    LoadScreen(WithoutElement(menu.str(), "HeadControl"));
    EXPECT_GT(PresentedOver(3.0f), 0u) << "the buttons swing in";
    EXPECT_EQ(PresentedOver(10.0f), 0u) << "the menu without its head stands still";

    LoadScreen(menu.str());
    PresentedOver(3.0f);
    EXPECT_GT(PresentedOver(10.0f), 0u) << "the head blinks at least every 7 s";
}

}  // namespace
