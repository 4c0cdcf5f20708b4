// The looping video control on the OpenGL device with the sample game's short clip: frame after
// frame over more than two loops, the clip shows on the screen and never leaves it black.
#include "animation/support/GlScreenFixture.h"

#include "animation/video/VideoPlayerControl.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "gui/support/WorkingFolder.h"
#include "support/CapturedReports.h"

namespace {

using VideoGlTest = GlScreenFixture;

TEST_F(VideoGlTest, TheGeneratedClipLoopsWithoutABlackFrame) {
    CapturedReports reports;
    const WorkingFolder gameFolder(CD_GAME_DIR);
    const std::string text =
        "<VideoPlayerControl><position x='300' y='200'/><video path='video/ripple.ogg'/></VideoPlayerControl>";
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    ObjectSmartPointer<VideoPlayerControl> control(
        new VideoPlayerControl(ObjectWeakPointer<Control>(), document->GetRoot()));
    ASSERT_TRUE(control->GetFront() != NULL);
    const float length = control->GetFront()->GetLength();
    EXPECT_LT(length, 0.5f) << "the sample clip is shorter than the usual overlap";
    int swaps = 0, overlapFrames = 0;
    const VideoClip* front = control->GetFront().operator->();
    for (int frame = 0; frame < 60; ++frame) {  // 1.2 s in frames of 0.02 s
        control->Update(0.02f);
        if (control->GetFront().operator->() != front) ++swaps, front = control->GetFront().operator->();
        overlapFrames += control->GetState() == 1;
        ClearScreen();
        control->Draw();
        // The clip is 128 x 96 of bright water; a few points across it.
        for (auto [x, y] : {std::pair{310, 210}, {364, 248}, {420, 290}}) {
            const uint32_t pixel = At(x, y);
            const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
            EXPECT_GT(r + g + b, 250) << "frame " << frame << " at " << x << "," << y << ": " << Hex(pixel);
        }
        EXPECT_EQ(At(299, 248), 0xFF000000u) << "frame " << frame;
    }
    EXPECT_GE(swaps, 2) << "two loops at least";
    EXPECT_GT(overlapFrames, 0);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
