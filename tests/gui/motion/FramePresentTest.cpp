// A frame that would draw what the last shown one did is not shown again: a still screen is
// shown once, a fade and a cursor that moves are shown every frame, and the screen's time runs
// on whether its frames are shown or not.
#include "gui/motion/MotionFixture.h"

#include "gui/framework/ScreenFrame.h"
#include "gui/motion/AlphaChangeControl.h"

namespace {

using FramePresentTest = MotionFixture;

TEST_F(FramePresentTest, OnlyFramesThatChangeAreShown) {
    LoadFresh(Page("<AlphaChangeControl start=\"1\"><messageReceiver name=\"fade\"/><speed value=\"1\"/><children>" +
                   Picture("block", 100, 100) + "</children></AlphaChangeControl>"));
    auto* fade = Find<AlphaChangeControl>("fade");
    ASSERT_TRUE(fade != nullptr);
    ASSERT_TRUE(drawing.gpu != nullptr);
    auto shown = [this] { return drawing.gpu->PresentedFrames(); };

    Frame(0.25f);
    uint64_t before = shown();
    for (int i = 0; i < 4; ++i) Frame(0.25f);
    EXPECT_EQ(shown(), before) << "a still screen is shown once";

    SendMessage("fade", "change alpha to 0");
    before = shown();
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_EQ(shown(), before + 3) << "each step of a fade";
    // The fade goes on by the frame time alone, shown or not.
    EXPECT_FLOAT_EQ(fade->GetCurrentAlpha(), 0.25f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(fade->GetCurrentAlpha(), 0.0f);
    before = shown();
    for (int i = 0; i < 3; ++i) Frame(0.25f);
    EXPECT_EQ(shown(), before) << "faded out, the screen is still again";

    // A cursor drawn over the screen at the mouse: each move is shown, a mouse at rest is not.
    int cursorX = 0;
    FrameExtras extras;
    extras.drawOver = [&cursorX] { Render::device.DrawRect(cursorX, 300, 16, 16); };
    DrawScreenFrame(extras);
    before = shown();
    for (int x : {10, 20, 30}) {
        cursorX = x;
        DrawScreenFrame(extras);
    }
    EXPECT_EQ(shown(), before + 3);
    DrawScreenFrame(extras);
    EXPECT_EQ(shown(), before + 3);

    // A window that lost its picture is given the same frame again.
    Render::device.RequestPresent();
    DrawScreenFrame(extras);
    EXPECT_EQ(shown(), before + 4);
}

}  // namespace
