/*
 * Covers two animation kinds: OldAnimation, built from numbered picture files, and CAnimation,
 * which cuts one texture into cells. The first test builds an XmlElement by hand and calls
 * OldAnimation::CreateFromFiles directly. The others load FrameAnimations and OldAnimations
 * sections through resourceManager. They then check upload state, playback settings and drawn
 * coordinates by reading its stores (_frameAnimations, _stripAnimations, _textures2D) and the
 * objects' own fields.
 */
#include "animation/frames/ResourceFixture.h"

#include "animation/frames/OldAnimation.h"
#include "engine/video/CAnimation.h"
#include "engine/textures/RectangleTexture.h"

#include <memory>

namespace {

using OldAnimationTest = ResourceFixture;

TEST_F(OldAnimationTest, FrameFileNumbersArePaddedToTheDigitsOfStartPlusCount) {
    // names holds the first and last file. The last file is start + step * (keys - 1); for example
    // 0 + 2 * 9 = 18 gives fish18.
    struct Case {
        int start, step, keys;
        std::vector<std::string> names;
    } cases[] = {
        {1, 1, 9, {"anim/fish01.png", "anim/fish09.png"}},
        {1, 1, 8, {"anim/fish1.png", "anim/fish8.png"}},
        {0, 1, 10, {"anim/fish00.png", "anim/fish09.png"}},
        {0, 2, 10, {"anim/fish00.png", "anim/fish18.png"}},
    };
    for (const Case& c : cases) {
        ObjectSmartPointer<XmlElement> xe(new XmlElement("animation"));
        xe->SetAttribute("path", "anim/");
        xe->SetAttribute("prefix", "fish");
        xe->SetAttribute("format", "png");
        xe->SetIntAttribute("keys", c.keys);
        xe->SetIntAttribute("start", c.start);
        xe->SetIntAttribute("step", c.step);
        // The caller owns what CreateFromFiles returns; unique_ptr deletes it after each case.
        std::unique_ptr<OldAnimation> animation(OldAnimation::CreateFromFiles(*XmlRaw(xe)));
        // One frame per key.
        ASSERT_EQ(int(animation->frames.size()), c.keys);
        EXPECT_EQ(animation->GetFrameFileName(0), c.names[0]);
        EXPECT_EQ(animation->GetFrameFileName(c.keys - 1), c.names[1]);
    }
}

TEST_F(OldAnimationTest, FrameAnimationsLoadWithTheirGroupAndReleaseWithIt) {
    // fish_1..fish_3 are 4, 8 and 12 pixels wide, so each frame's draw tells which file it is.
    for (int n = 1; n <= 3; ++n) Picture("swim/fish_" + std::to_string(n) + ".png", 4 * n, 4);
    Picture("swim/now_0.png", 2, 2);
    CapturedReports reports;
    // swim is declared with upload='false' in group Tank, while now has neither attribute.
    LoadXml("<FrameAnimations>"
            "<animation id='swim' path='" +
            dir.File("swim/") +
            "' prefix='fish_' format='png' keys='3' start='1' "
            "step='1' upload='false' group='Tank' needTexturesInMemory='true'/>"
            "<animation id='now' path='" +
            dir.File("swim/") +
            "' prefix='now_' format='png' keys='1' start='0' "
            "step='1'/></FrameAnimations>");
    EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");
    OldAnimation* swim = resourceManager._frameAnimations.Find("swim")->resource;
    OldAnimation* now = resourceManager._frameAnimations.Find("now")->resource;
    // now was uploaded while loading.
    EXPECT_NE(now->frames[0]->_tex, 0u);
    for (RectangleTexture* frame : swim->frames) {
        // swim's frames stay without a texture handle until their group is uploaded.
        EXPECT_EQ(frame->_tex, 0u);
        EXPECT_TRUE(frame->_needInMemory);
        EXPECT_EQ(frame->_opacityLevel, 128);
    }

    resourceManager.UploadResourceGroup("Tank");
    for (size_t i = 0; i < swim->frames.size(); ++i) {
        RectangleTexture* frame = swim->frames[i];
        ASSERT_NE(frame->_tex, 0u);
        gpu->ClearRecord();
        // The frame is bound before it is drawn, so the recorded draw uses its handle.
        Render::device.BindTexture(*frame);
        frame->Draw(Point(0, 0));
        const Drawn d = LastDraw();
        EXPECT_FLOAT_EQ(d.x1, float(4 * (i + 1)));
        EXPECT_EQ(d.texture, frame->_tex);
    }
    const auto handle = swim->frames[0]->_tex;
    // Uploading the animation again keeps the handle it already has.
    resourceManager.UploadAnimation("swim");
    EXPECT_EQ(swim->frames[0]->_tex, handle);  // loaded once

    // Releasing Tank frees swim's frames only; now is in no group and keeps its handle.
    resourceManager.ReleaseResourceGroup("Tank");
    for (RectangleTexture* frame : swim->frames) EXPECT_EQ(frame->_tex, 0u);
    EXPECT_NE(now->frames[0]->_tex, 0u);
    // A released group can be uploaded again.
    resourceManager.UploadResourceGroup("Tank");
    for (RectangleTexture* frame : swim->frames) EXPECT_NE(frame->_tex, 0u);
    EXPECT_EQ(reports.Count(), 0u) << (reports.Count() ? reports.Texts()[0] : "");
}

TEST_F(OldAnimationTest, StripAnimationsCutCellsAndKeepTheirPlayback) {
    const std::string strip = Picture("strip.png", 256, 64);
    // logo is 128 x 32, so back's 32 x 32 cells are four across and one down.
    Picture("logo.png", 128, 32);
    CapturedReports reports;
    LoadXml("<Textures2D><texture2D id='logo' path='" + dir.File("logo.png") +
            "' upload='false'/></Textures2D>"
            "<OldAnimations>"
            "<animation id='pop' texture='" +
            strip +
            "'><frames width='64' height='64' count='8' last='7' first='0'/>"
            "<playback fps='16' play='1' loop='0' forward='1' pingpong='0'/></animation>"
            "<animation id='back' texture='#logo'><frames width='32' height='32' count='4' last='3' first='1'/>"
            "<playback fps='4' play='0' loop='1' forward='0' pingpong='1'/></animation>"
            "<animation id='bad' texture='" +
            strip +
            "'><frames width='64' height='64' count='4' last='4' first='0'/>"
            "<playback fps='4' play='2' loop='0' forward='1' pingpong='0'/></animation>"
            "</OldAnimations>");
    CAnimation* pop = resourceManager._stripAnimations.Find("pop")->resource;
    EXPECT_EQ(resourceManager._stripAnimations.Find("pop")->path, "None");
    ASSERT_NE(pop->_texture, nullptr);
    EXPECT_NE(pop->_texture->_tex, 0u);
    EXPECT_EQ(pop->_currentFrame, 0);
    EXPECT_TRUE(pop->_playing);
    // frameTime is the inverse of fps: 1/16.
    EXPECT_FLOAT_EQ(pop->_frameTime, 1.0f / 16);
    EXPECT_FLOAT_EQ(pop->GetFps(), 16);
    // Mode 0: forward, no loop, no ping-pong.
    EXPECT_EQ(pop->_mode, 0);

    // Four columns in one row: frame 5 is column 1 of row 1.
    pop->SetFrame(5);
    gpu->ClearRecord();
    Render::device.BindTexture(*pop->_texture);
    // x0 is the given x of 10 and x1 is 10 + 64, one cell wide.
    pop->Draw(Point(10, 20));
    const Drawn d = LastDraw();
    EXPECT_FLOAT_EQ(d.x0, 10);
    EXPECT_FLOAT_EQ(d.x1, 74);
    // Column 1 of four spans u from 0.25 to 0.5.
    EXPECT_FLOAT_EQ(d.u0, 0.25f);
    EXPECT_FLOAT_EQ(d.u1, 0.5f);
    EXPECT_FLOAT_EQ(d.v1, 0.0f);
    EXPECT_EQ(d.texture, pop->_texture->_tex);

    CAnimation* back = resourceManager._stripAnimations.Find("back")->resource;
    // texture='#logo' refers to the Textures2D entry by id rather than by a file path.
    EXPECT_EQ(back->_texture, resourceManager.GetResource("logo"));
    // logo is marked loaded even though it was declared with upload='false'.
    EXPECT_TRUE(resourceManager._textures2D.Find("logo")->loaded);
    // With forward='0' the animation starts at its last frame, 3, and steps by -1.
    EXPECT_EQ(back->_currentFrame, 3);
    EXPECT_EQ(back->_step, -1);
    EXPECT_FALSE(back->_playing);
    // Each of forward='0', pingpong='1' and loop='1' sets its own flag.
    EXPECT_EQ(back->_mode, CAnimation::MODE_BACKWARD | CAnimation::MODE_PING_PONG | CAnimation::MODE_LOOP);
    // One cell is 32/128 of logo's width and 32/32 of its height.
    EXPECT_FLOAT_EQ(back->_frameU, 0.25f);
    EXPECT_FLOAT_EQ(back->_frameV, 1.0f);

    // bad's last frame 4 is past its 4 frames, which the strip's frame check reports.
    EXPECT_TRUE(reports.Contains("0 <= iFrame && iFrame < _iFramesCount"));
    // The value is still stored as given.
    EXPECT_EQ(resourceManager._stripAnimations.Find("bad")->resource->_lastFrame, 4);
}

}  // namespace
