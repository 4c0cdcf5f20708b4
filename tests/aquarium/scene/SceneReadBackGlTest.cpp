// The tank scene drawn for real and read back: the back layer's picture where the background puts
// it, the installed filter hidden behind the front layer in tank 3 but in front of it in tank 1,
// and the lamp's group lit once the cross-fade is over.
#include "gui/support/GuiGlFixture.h"

#include "animation/AnimationRegistration.h"
#include "aquarium/AquariumRegistration.h"
#include "aquarium/scene/ZOrderControl.h"
#include "core/storage/PermanentStorage.h"
#include "engine/sound/SoundSample.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"

#include <memory>

namespace {

const uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u,
               kGrey = 0xFF808080u;

// The lamp and the filter alone; the other items' slots stay empty.
std::string Comforts(const std::string& tank) {
    return "<Template templateName='" + tank +
           " Comforts'><comforts>"
           "<sunlightComfort variable='.tankId. Sunlight'><sounds buy='null'/><hartsAround x='0' y='0'/>"
           "<rays minAngle='-10' maxAngle='20' minX='100' maxX='700' minY='200'><usual maxCount='1' maxY='500'/>"
           "<upgraded maxCount='1' maxY='560'/></rays></sunlightComfort>"
           "<aquaFilterComfort variable='.tankId. Filter'><sounds buy='null'/><hartsAround x='0' y='0'/>"
           "<lightVariable name='.tankId. Sunlight'/><render><sprite textureId='filter' x='208' y='308'/></render>"
           "</aquaFilterComfort></comforts></Template>";
}

// Back layer: "back" at the origin, the lamp's group at (100, 0); front layer: "front" over the
// filter's place.
std::string Background(const std::string& tank) {
    // The back picture covers (0–63, 0–63) over a black fill. The lit/unlit group, 32 wide at x
    // 100, covers x 100–131. The front picture covers (200–231, 300–331).
    return "<Template templateName='" + tank +
           " Background'><Background color='#000000'><ground><sprite textureId='back' x='0' y='0'/></ground>"
           "<lit name='sunlight'><sprite textureId='lit' x='100' y='0'/><else><sprite textureId='unlit' x='100' "
           "y='0'/></else></lit><front><fishZone/><sprite textureId='front' x='200' y='300'/></front></Background>"
           "</Template>";
}

class SceneReadBackGlTest : public GuiGlFixture {
protected:
    void SetUp() override {
        GuiGlFixture::SetUp();
        // SetUp runs before every test, but the function-local static runs the registration only
        // once per process.
        static const bool registered = [] {
            RegisterAnimationControls();
            RegisterAquariumControls();
            return true;
        }();
        (void)registered;
        Picture("back", 64, 64, [](int, int) { return kRed; });
        Picture("lit", 32, 32, [](int, int) { return kYellow; });
        Picture("unlit", 32, 32, [](int, int) { return kGrey; });
        Picture("front", 32, 32, [](int, int) { return kBlue; });
        Picture("filter", 16, 16, [](int, int) { return kGreen; });
        // These pictures have all-zero pixels, so they add no colour wherever they land in the
        // read-back.
        for (const char* clear : {"ray", "hole"}) Picture(clear, 8, 8, [](int, int) { return 0u; });
        // The filter's work loop (its file is never read).
        Sound::soundSystem.AddSample("filter_work", "sounds/filter_work.wav", 2, Sound::SoundSample::NO_VOLUME,
            Sound::SoundSample::NO_PAN, 1.0f);
        // The empty file is written only to get its path. WritePng then fills it with the single
        // frame that the animation's start='0' count='1' pattern resolves to.
        const std::string frame = dir.Write("caust0.png", "");
        testpictures::WritePng(frame, 8, 8, [](int, int) { return 0u; });
        resourceManager.LoadResourceFile(dir.Write("caust.xml",
            "<Resources><Animations><TextureSetAnimation id='caust' start='0' step='1' count='1'><texture path='" +
                dir.Path() +
                "/caust[frameId].png' upload='always' storage='disk-preload' filter='point' address='wrap'/>"
                "</TextureSetAnimation></Animations></Resources>"));
        // Templates left by an earlier test are removed first, so loading tanks.xml does not meet
        // names already taken.
        for (const char* name : kTemplates)
            if (TemplateLib::HasTemplate(name)) TemplateLib::RemoveTemplate(name);
        LoadTemplate(dir.Write("tanks.xml",
            "<Templates>" + Comforts("1") + Comforts("3") + Background("1") + Background("3") + "</Templates>"));
        dir.Write("ini.xml", "<ini/>");
        dir.Write("all_fishes.s", "eat\n");
        // The working folder is made last, once ini.xml and all_fishes.s are already in the
        // directory.
        _folder = std::make_unique<WorkingFolder>(dir.Path());
    }
    void TearDown() override {
        // The scene is dropped before the templates and the folder it was built from.
        _scene = nullptr;
        for (const char* name : kTemplates) TemplateLib::RemoveTemplate(name);
        _folder.reset();
        GuiGlFixture::TearDown();
    }
    ZOrderControl& BuildScene(const std::string& tank) {
        // The current tank is set before Build, so the scene is built for that tank; the filter
        // test gets different pixels for tanks 1 and 3.
        PermanentStorage::SetLocalString("Current Tank", tank);
        _scene = Build(
            "<ZOrderControl minZ='0.2' minY='40' maxY='520' minX='60' maxX='740' invisibleMinX='330' "
            "invisibleMaxX='470'><messageReceiver name='Aquarium bottom'/><caustica><animation animationId='caust'/>"
            "<causticBottom widthBottom='400' height='150' light='100'/><causticTop offset='10' widthTop='600' "
            "widthBottom='400' height='120' light='200'/></caustica></ZOrderControl>");
        // The comfort sets' missing items, reported where they were looked for.
        reports.Clear();
        // The cast holds because the markup's root element is a ZOrderControl.
        return *static_cast<ZOrderControl*>(_scene.operator->());
    }
    void DrawScene() {
        // Clearing first keeps an earlier draw, such as the previous tank in a loop, out of the
        // pixels read back.
        ClearScreen();
        _scene->Draw();
    }

private:
    static constexpr const char* kTemplates[] = {"1 Comforts", "3 Comforts", "1 Background", "3 Background"};
    std::unique_ptr<WorkingFolder> _folder;
    ObjectSmartPointer<Control> _scene;
};

TEST_F(SceneReadBackGlTest, TheBackLayerAndTheUnlitGroupStandWhereTheBackgroundPutsThem) {
    BuildScene("1");
    DrawScene();
    EXPECT_EQ(At(10, 10), kRed);
    // At x 70 the back picture (x 0–63) has ended, so the Background's black colour shows.
    EXPECT_EQ(At(70, 10), 0xFF000000u) << "beside the back layer's picture";
    EXPECT_EQ(At(110, 10), kGrey) << "unlit without the lamp";
}

TEST_F(SceneReadBackGlTest, TheInstalledFilterIsHiddenBehindTheFrontLayerInTankThreeOnly) {
    for (const char* tank : {"1", "3"}) {
        // The filter's variable is set before building, so the filter is already installed when
        // the scene is made.
        PermanentStorage::SetLocalInt(std::string(tank) + " Filter", 2);
        BuildScene(tank);
        DrawScene();
        // (215, 315) lies inside both the filter and the front picture. (205, 305) lies inside the
        // front picture but left of the filter's x 208.
        EXPECT_EQ(At(215, 315), std::string(tank) == "3" ? kBlue : kGreen) << "tank " << tank;
        EXPECT_EQ(At(205, 305), kBlue) << "the front layer beside the filter, tank " << tank;
    }
}

TEST_F(SceneReadBackGlTest, TheLampsGroupIsLitOnceTheCrossFadeIsOver) {
    ZOrderControl& scene = BuildScene("1");
    // The lamp is switched on after the build. Twenty updates of 0.05 s, one second in all, are
    // taken to be enough for the cross-fade to finish and drop its flare.
    PermanentStorage::SetLocalInt("1 Sunlight", 2);
    for (int frame = 0; frame < 20; ++frame) scene.Update(0.05f);
    DrawScene();
    EXPECT_EQ(scene.GetSunlightFlare(), nullptr);
    EXPECT_EQ(At(110, 10), kYellow);
}

}  // namespace
