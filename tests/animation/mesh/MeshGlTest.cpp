// Mesh drawing on the OpenGL device, read back: a picture tilted in depth keeps all of itself
// on the screen, and layers multiply and add onto what lies below them.
#include "animation/support/GlScreenFixture.h"

#include "animation/mesh/MeshAnimatedControl.h"
#include "animation/mesh/Rotate3D.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "support/CapturedReports.h"

namespace {

using MeshGlTest = GlScreenFixture;

// Turned 60 degrees about the y (or x) axis a picture is half as wide (or high) about its pivot.
// Its far edge lies half the picture's size deep, 443 units for 1024 pixels, and must not be
// cut away by the 2-D projection's depth range.
TEST_F(MeshGlTest, APictureTiltedBySixtyDegreesIsHalfAsWideAndWhole) {
    CapturedReports reports;
    SolidPicture("wide", 1024, 64, 0xFFFF0000u);
    SolidPicture("tall", 64, 1024, 0xFF00FF00u);
    Rotate3D wide(resourceManager.GetTexture("wide"), 512, 32, 0.0f, 60.0f, 0.0f);
    wide.x = 400;
    wide.y = 450;
    Rotate3D tall(resourceManager.GetTexture("tall"), 32, 512, 60.0f, 0.0f, 0.0f);
    tall.x = 600;
    tall.y = 300;
    wide.Draw();
    tall.Draw();
    // The wide picture spans 144 .. 656 across, its own 64 rows high.
    for (int x : {146, 300, 400, 500, 653}) EXPECT_EQ(At(x, 450), 0xFFFF0000u) << x;
    for (int x : {141, 659}) EXPECT_EQ(At(x, 450), 0xFF000000u) << x;
    EXPECT_EQ(At(400, 480), 0xFFFF0000u);
    EXPECT_EQ(At(400, 484), 0xFF000000u);
    // The tall one spans 44 .. 556 upright, its own 64 columns wide.
    for (int y : {47, 150, 300, 440, 553}) EXPECT_EQ(At(600, y), 0xFF00FF00u) << y;
    for (int y : {41, 559}) EXPECT_EQ(At(600, y), 0xFF000000u) << y;
    EXPECT_EQ(At(630, 300), 0xFF00FF00u);
    EXPECT_EQ(At(634, 300), 0xFF000000u);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

// MUL multiplies the layer's colour into what is below it; ADD adds the layer's colour times its
// alpha; the layer after them blends with ALPHA again.
TEST_F(MeshGlTest, MultipliedAndAddedLayersOverABase) {
    CapturedReports reports;
    SolidPicture("base", 100, 100, 0xFFC86432u);  // (200, 100, 50)
    SolidPicture("mul", 100, 40, 0xFF80FF40u);    // (128, 255, 64)
    SolidPicture("add", 100, 40, 0x800064C8u);    // (0, 100, 200) at alpha 128
    SolidPicture("cover", 20, 20, 0x800000FFu);   // blue at alpha 128
    const std::string text =
        "<MeshAnimatedControl><position x='100' y='100'/>"
        "<layer static='true'><texture textureId='base'/></layer>"
        "<layer static='true'><blend blendMode='MUL'/><texture textureId='mul'/></layer>"
        "<layer static='true'><blend blendMode='ADD'/><texture textureId='add'/><position x='0' y='60'/></layer>"
        "<layer static='true'><texture textureId='cover'/><position x='40' y='70'/></layer>"
        "</MeshAnimatedControl>";
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    ObjectSmartPointer<MeshAnimatedControl> control(
        new MeshAnimatedControl(ObjectWeakPointer<Control>(), document->GetRoot()));
    control->Update(0.1f);
    control->Draw();
    auto rgb = [](int r, int g, int b) { return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); };
    EXPECT_TRUE(Near(At(150, 150), rgb(200, 100, 50))) << Hex(At(150, 150)) << " the base alone";
    EXPECT_TRUE(Near(At(150, 120), rgb(100, 100, 13))) << Hex(At(150, 120)) << " multiplied";
    EXPECT_TRUE(Near(At(120, 180), rgb(200, 150, 150))) << Hex(At(120, 180)) << " added";
    EXPECT_TRUE(Near(At(150, 180), rgb(100, 75, 203))) << Hex(At(150, 180)) << " alpha-blended over the added";
    EXPECT_TRUE(Near(At(250, 150), 0xFF000000u)) << Hex(At(250, 150));
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
