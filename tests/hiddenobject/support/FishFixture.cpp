/*
 * Supports fish tests. SetUp registers the animation resource kinds after the base setup.
 * AddAnimation writes count grey PNG frames plus a TextureSetAnimation resource file and loads it
 * into resourceManager. MakeFish parses a description into a FishBase, while FrameOf and Shown
 * expose raw texture pointers so tests can compare frames. DrawnInFrame and PictureLeftEdgeX read
 * what the recording GPU captured.
 */
#include "hiddenobject/support/FishFixture.h"

#include "animation/frames/CreateAnimation.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/ScreenFrame.h"
#include "gui/support/TestPictures.h"
#include "platform/gpu/Matrix4.h"

void FishFixture::SetUp() {
    HiddenObjectFixture::SetUp();
    RegisterAnimationResources();
}

void FishFixture::AddAnimation(const std::string& id, int count, int w, int h) {
    for (int k = 0; k < count; ++k) {
        const std::string name = id + std::to_string(k) + ".png";
        dir.Write(name, "");
        // The grey level is k * 20 + 40 masked to a byte, so frames 0, 1 and 2 are 40, 60 and 80.
        // Frame 11 wraps to 260 & 0xFF = 4.
        const uint32_t grey = uint32_t(k * 20 + 40) & 0xFF;
        testpictures::WritePng(
            dir.File(name), w, h, [=](int, int) { return 0xFF000000u | (grey << 16) | (grey << 8) | grey; });
    }
    // The "[frameId]" path with start 0 and step 1 matches the files id0.png, id1.png and so on
    // written above.
    const std::string file = dir.Write("animation_" + id + ".xml",
        "<Resources><Animations><TextureSetAnimation id='" + id + "' start='0' step='1' count='" +
            std::to_string(count) + "'><texture path='" + dir.File(id + "[frameId].png") +
            "' upload='always' storage='disk-preload'/></TextureSetAnimation></Animations></Resources>");
    resourceManager.LoadResourceFile(file);
}

std::string FishFixture::Description(
    float speed, const std::string& rect, const std::string& side, const std::string& front) {
    return "<FishBase><animations side='" + side + "' front='" + front + "'/><rect " + rect + "/><speed value='" +
           std::to_string(speed) + "'/></FishBase>";
}

std::unique_ptr<FishBase> FishFixture::MakeFish(const std::string& description) {
    // Each parsed document is kept in _documents for the fixture's lifetime instead of being freed
    // when MakeFish returns.
    _documents.push_back(ObjectSmartPointer<XmlDocumentRead>(
        new XmlDocumentRead(description.data(), description.data() + description.size())));
    return std::make_unique<FishBase>(ElementReader(_documents.back()->GetRoot()));
}

Texture* FishFixture::FrameOf(const std::string& animation, int index) {
    return resourceManager.GetAnimation(animation)->GetFrame(index).operator->().operator->();
}

Texture* FishFixture::Shown(const FishBase& fish) {
    const UsingPointer<Texture>& frame = fish.GetCurrentFrame();
    // Returns nullptr when the fish has no current frame.
    return frame == nullptr ? nullptr : frame.operator->().operator->();
}

std::vector<DrawnQuad> FishFixture::DrawnInFrame(const std::function<void()>& draw) {
    // The record is cleared first, so DrawnQuads returns only the draws of this one frame.
    drawing.gpu->ClearRecord();
    FrameExtras extras;
    extras.drawOver = draw;
    DrawScreenFrame(extras);
    return DrawnQuads();
}

float FishFixture::PictureLeftEdgeX() const {
    const auto& draws = drawing.gpu->Draws();
    if (draws.empty()) return 0;
    const auto& draw = draws.back();
    const Matrix4& world = draw.state.Transform(gpu::TransformKind::World);
    float best = 1e9f, x = 0;
    // This loop finds the vertex with the smallest u, which is the picture's left texture edge,
    // and maps it through the world matrix. If several vertices share that u, the first one is
    // kept. When the picture is mirrored, this vertex lands on the draw's right side.
    for (const gpu::Vertex& v : draw.vertices) {
        if (v.u >= best) continue;
        best = v.u;
        float out[3];
        world.TransformPoint(v.x, v.y, v.z, out);
        x = out[0];
    }
    return x;
}
