// The sample game's mesh pictures, named in the run folder's resource file: every sprite kind
// and a mesh animated control built from them update and draw without a report.
#include "animation/mesh/MeshFixture.h"

#include "animation/mesh/Contrajur.h"
#include "animation/mesh/Kroshki.h"
#include "animation/mesh/MeshAnimatedControl.h"
#include "animation/mesh/Parus.h"
#include "animation/mesh/Rotate3D.h"
#include "animation/mesh/Shadow.h"
#include "animation/mesh/Sprite.h"
#include "animation/mesh/Tentenaki.h"
#include "animation/mesh/Tentenaki2.h"
#include "animation/mesh/Waterplant.h"
#include "core/math/CyclicFloat.h"
#include "core/math/Math.h"

#include <unistd.h>

#include <memory>

namespace {

// Fixture that moves each test into the game's run folder and loads only the mesh texture sections
// of its resource file; TearDown returns to the folder that SetUp saved.
class SampleMeshPicturesTest : public MeshFixture {
protected:
    void SetUp() override {
        MeshFixture::SetUp();
        // The current folder is saved before chdir so TearDown can go back to it; a failed getcwd
        // stops SetUp before the folder changes.
        ASSERT_NE(getcwd(_previous, sizeof _previous), nullptr);
        ASSERT_EQ(chdir(CD_GAME_DIR), 0) << CD_GAME_DIR;
        // The texture section of the mesh pictures, as the start file's resource load reads it.
        ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead("Resources.xml"));
        // Walks each "Textures" section of the root in turn. A section is loaded only when its
        // first texture path starts with "textures/mesh/" (rfind at position 0 is a prefix test);
        // a section with no texture child is skipped.
        for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement("Textures");
             section != NULL; section = section->GetNextElement("Textures")) {
            ObjectWeakPointer<XmlElement> first = section->GetFirstChildElement("texture");
            if (first != NULL && first->GetAttribute("path")->GetValue().rfind("textures/mesh/", 0) == 0)
                resourceManager.LoadTextures(section), ++sections;
        }
    }
    void TearDown() override {
        EXPECT_EQ(chdir(_previous), 0);
        MeshFixture::TearDown();
    }

    // Count of mesh sections loaded in SetUp; the sprite test requires exactly one, so a renamed
    // or duplicated section fails early.
    int sections = 0;

private:
    // Zeroed buffer for the folder SetUp started in; getcwd fails rather than overflow if the path
    // is longer.
    char _previous[4096] = {};
};

TEST_F(SampleMeshPicturesTest, EverySpriteKindPlaysWithTheSamplePictures) {
    ASSERT_EQ(sections, 1);
    CapturedReports reports;
    // A fixed seed makes any random values drawn during updates the same on every run.
    Math::seedRandom(5);
    auto picture = [](const std::string& id) { return resourceManager.GetTexture(id); };
    // Shadow keeps the addresses of these two values, so they are declared before the sprites
    // vector and outlive it.
    CyclicFloat a(3.0f), b(5.0f);
    std::vector<std::unique_ptr<BaseSprite>> sprites;
    sprites.emplace_back(new Sprite(picture("mesh_crumbs")));
    sprites.emplace_back(new Rotate3D(picture("mesh_sail"), 32, 32, 20.0f, 40.0f, 0.25f));
    sprites.emplace_back(new Shadow(picture("mesh_shadow"), &a, &b, 12.0f));
    sprites.emplace_back(new Parus(picture("mesh_sail"), 6.0f));
    sprites.emplace_back(new Contrajur(picture("mesh_rays"), 4));
    sprites.emplace_back(new Waterplant(picture("mesh_plant"), 8.0f));
    sprites.emplace_back(new Tentenaki(picture("mesh_tentacle"), 6.0f));
    sprites.emplace_back(new Tentenaki2(picture("mesh_tentacle"), 6.0f, 4, 4, 2, 0));
    sprites.emplace_back(new Kroshki(picture("mesh_crumbs"), 3.0f));
    // Expected draw calls for each sprite, in the order pushed above; for example, index 5 is the
    // Waterplant, which the next line expects to have 3 rows.
    const size_t cells[] = {1, 1, 1, 4, 4, 6, 16, 16, 1};
    EXPECT_EQ(static_cast<Waterplant&>(*sprites[5]).GetRows(), 3) << "the plant is about 100 pixels high";
    for (size_t k = 0; k < sprites.size(); ++k) {
        BaseSprite& sprite = *sprites[k];
        // Sprites stand 60 pixels apart, e.g. k = 2 gives x = 220.
        sprite.x = 100 + 60 * int(k);
        sprite.y = 200;
        // Sixty updates of 0.05 s give three seconds of animation before the one draw. The cyclic
        // values advance with each sprite.
        for (int frame = 0; frame < 60; ++frame) {
            a.Update(0.05f);
            b.Update(0.05f);
            sprite.Update(0.05f);
        }
        // Clearing the record makes the count cover only this sprite's Draw, and each recorded
        // draw must have a nonzero texture bound.
        gpu->ClearRecord();
        sprite.Draw();
        EXPECT_EQ(gpu->Draws().size(), cells[k]) << k;
        for (const auto& draw : gpu->Draws()) EXPECT_NE(draw.state.texture, 0u) << k;
    }
    // Any report captured while loading, updating or drawing fails the test, one failure for each
    // text.
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

TEST_F(SampleMeshPicturesTest, TheLayerPicturesMakeAMeshAnimatedControl) {
    CapturedReports reports;
    // Six knot elements for the distortion of the synchronized layer below.
    const std::string knots = "<knot maxX='6' maxY='0'/><knot maxX='0' maxY='4' minY='-4'/>"
                              "<knot maxX='-6' maxY='0'/><knot maxX='0' maxY='4' minX='3'/>"
                              "<knot maxX='6' maxY='0'/><knot maxX='0' maxY='-4'/>";
    ObjectSmartPointer<MeshAnimatedControl> control(new MeshAnimatedControl(ObjectWeakPointer<Control>(),
        Parse("<MeshAnimatedControl><layer static='true'><texture textureId='mesh_water'/></layer>"
              "<layer synchronized='true'><texture textureId='mesh_water'/><distortion columns='2' rows='1' time='3'>" +
              knots +
              "</distortion></layer><layer static='true'><blend blendMode='MUL'/><texture "
              "textureId='mesh_shade'/></layer>"
              "<layer static='true'><blend blendMode='ADD'/><texture textureId='mesh_light'/></layer>"
              "</MeshAnimatedControl>")));
    // One hundred updates of 0.05 s cover five seconds, longer than the distortion's time of 3.
    for (int frame = 0; frame < 100; ++frame) control->Update(0.05f);
    control->Draw();
    // One term for each of the four layers in order, with the distorted layer expected to take two
    // draws.
    EXPECT_EQ(gpu->Draws().size(), 1u + 2u + 1u + 1u);
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
