// A fish's body drawn on the OpenGL device and read back: a fish swimming right is its left-facing
// frame turned half round about the vertical axis, and the device draws the turned quad whole
// (not culled as a back face), its picture mirrored in place.
#include "gui/support/GuiGlFixture.h"

#include "animation/frames/CreateAnimation.h"
#include "aquarium/fish/FishWay.h"
#include "core/xml/ElementReader.h"

#include <cstring>

namespace {

class FishBodyReadBackGlTest : public GuiGlFixture {
protected:
    void SetUp() override {
        GuiGlFixture::SetUp();
        // The frame animations' kinds, unless a test of the program installed them already (the
        // layer's controls are registered by others, and only once).
        if (ResourceManager::GetAnimationHooks().createAnimation == nullptr) RegisterAnimationResources();
    }
};

// A fish on a flat leg to the left or to the right, outside any tank.
class Body : public FishWay {
public:
    explicit Body(const ElementReader& kind) : FishWay(ObjectWeakPointer<ZOrderControl>(), kind) {}
    float UnprojectY(float) override { return 0; }
    bool IsFree() override { return false; }
    void Face(bool right) {
        _pointA = FishPoint(right ? 100.0f : 500.0f, 300, 280);
        _pointB = FishPoint(right ? 500.0f : 100.0f, 300, 280);
        BuildCurve(0, 0);
    }
};

const char* const kKind = "<fish name='Gl'><animations side='gl_side' front='gl_side' back='gl_side'/>"
                          "<fishInfo maxAngle='45' turnTime='1'/></fish>";

TEST_F(FishBodyReadBackGlTest, AFishSwimmingRightIsItsFrameMirroredAndDrawnWhole) {
    // One frame, 40 x 20: its left half (the head) red, its right half (the tail) green.
    const std::string path = dir.Write("gl_side0.png", "");
    testpictures::WritePng(path, 40, 20, [](int x, int) { return x < 20 ? 0xFFFF0000u : 0xFF00FF00u; });
    resourceManager.LoadResourceFile(dir.Write("gl_animation.xml",
        "<Resources><Animations><TextureSetAnimation id='gl_side' start='0' step='1' count='1'><texture path='" +
            dir.File("gl_side[frameId].png") +
            "' upload='always' storage='disk-preload' "
            "filter='point'/></TextureSetAnimation></Animations></Resources>"));
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(kKind, kKind + std::strlen(kKind)));
    Body fish{ElementReader(document->GetRoot())};
    reports.Clear();  // a fish outside a tank is reported

    const struct {
        bool right;
        uint32_t left, rightSide;  // the colours 15 left and right of the body's centre
    } cases[] = {{false, 0xFFFF0000u, 0xFF00FF00u}, {true, 0xFF00FF00u, 0xFFFF0000u}};
    for (const auto& c : cases) {
        fish.Face(c.right);
        ClearScreen();
        Render::device.PushMatrix();
        Render::device.Translate(200, 300, 0);
        fish.DrawBody();
        Render::device.PopMatrix();
        EXPECT_EQ(At(185, 300), c.left) << c.right;
        EXPECT_EQ(At(215, 300), c.rightSide) << c.right;
        // Whole: every corner of the frame, and nothing beyond it.
        for (int x : {181, 218})
            for (int y : {291, 308}) EXPECT_NE(At(x, y), 0xFF000000u) << c.right << " " << x << "," << y;
        EXPECT_EQ(At(178, 300), 0xFF000000u) << c.right;
        EXPECT_EQ(At(222, 300), 0xFF000000u) << c.right;
    }
}

}  // namespace
