// The developer displays of this layer: the mouse position and the video memory read-outs.
#include "gui/support/GuiTest.h"

#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/ControlContainer.h"
#include "gui/periphery/MousePosControl.h"
#include "gui/periphery/VideoMemoryControl.h"

namespace {

using Lines = std::vector<std::string>;

// Fonts stay on the render device between tests, so "blocks" is added only on the first test that
// finds it missing.
class DisplaysTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Fonts stay with the render device from one test to the next.
        if (!Render::device.DoesFontExist("blocks")) AddFont("blocks");
    }
    // Casts the loaded screen's root control to the display type; the result is null when the root
    // is of another type.
    template <class T>
    T* Shown() const {
        return dynamic_cast<T*>(Screen()->GetRootControl().operator->());
    }
    // Draws one frame and returns only that frame's quads, so an empty result means the display
    // drew nothing.
    std::vector<DrawnQuad> Texts() {
        Draw();
        return DrawnQuads();
    }
};

TEST_F(DisplaysTest, TheMousePositionIsShownFromTheFirstMove) {
    LoadScreen("<ControlContainer><MousePosControl><position x=\"20\" y=\"30\"/><font name=\"blocks\"/>"
               "</MousePosControl></ControlContainer>");
    auto* display = Shown<MousePosControl>();
    ASSERT_NE(display, nullptr);
    // No mouse event has come yet, so both coordinates read 0.
    EXPECT_EQ(display->GetText(), "0, 0");
    std::vector<DrawnQuad> text = Texts();
    ASSERT_EQ(text.size(), 1u);
    EXPECT_FLOAT_EQ(text[0].left, 20) << text[0].Describe();
    MoveTo(120, 45);
    EXPECT_EQ(display->GetText(), "120, 45");
    // A press moves the shown position as well, here to (640, 7).
    Click(640, 7);
    EXPECT_EQ(display->GetText(), "640, 7");
    EXPECT_EQ(Cursor(), CursorPicture::Normal) << "it asks for no cursor";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();

    // An unknown font is reported once at load; later frames draw nothing and add no report.
    LoadScreen("<ControlContainer><MousePosControl><font name=\"nofont\"/></MousePosControl></ControlContainer>");
    EXPECT_EQ(ReportLines(), (Lines{"Error: font 'nofont' not found"}));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(reports.Count(), 1u) << "once, not every frame";
}

// The figure is the render device's own count of the bytes of its textures, in whole megabytes.
TEST_F(DisplaysTest, TheVideoMemoryIsShownOnlyWhileItsVariableIsTrue) {
    LoadScreen("<ControlContainer><VideoMemoryControl><position x=\"790\" y=\"10\"/>"
               "<variable name=\"show video memory\" defaultValue=\"false\"/><font name=\"blocks\"/>"
               "</VideoMemoryControl></ControlContainer>");
    auto* display = Shown<VideoMemoryControl>();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->GetText(), "");
    EXPECT_TRUE(Texts().empty());

    // Turning the variable on fills the text at once, without reloading the screen.
    PermanentStorage::SetGlobalBool("show video memory", true);
    const std::string before = display->GetText();
    EXPECT_EQ(before, "Video: " + std::to_string(Render::device.GetUsedVideoMemory()) + "Mb");
    // 1024 x 1024 texels of 4 bytes each make 4194304 bytes, exactly 4 Mb.
    AddTexture("big", 1024, 1024, [](int, int) { return 0xFF000000u; });  // 4 Mb of device memory
    // The first 7 characters are "Video: "; std::stoul stops at the "Mb" suffix, so only the
    // number is read.
    const unsigned megabytes = std::stoul(before.substr(7));
    EXPECT_EQ(display->GetText(), "Video: " + std::to_string(megabytes + 4) + "Mb");
    std::vector<DrawnQuad> text = Texts();
    ASSERT_EQ(text.size(), 1u);
    // The position names the text's right edge, so its right side lands on x = 790.
    EXPECT_FLOAT_EQ(text[0].right, 790) << "right-aligned: " << text[0].Describe();

    PermanentStorage::SetGlobalBool("show video memory", false);
    EXPECT_TRUE(Texts().empty()) << "hidden at once";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace
