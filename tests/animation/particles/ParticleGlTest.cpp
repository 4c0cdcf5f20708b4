// Particles on the OpenGL device of a hidden window, read back pixel by pixel: the quads land
// where the recording device says they do, turned, tinted and blended as the system asks.
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleSystem.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/math/Color.h"
#include "core/storage/PermanentStorage.h"
#include "engine/files/SaveFolder.h"
#include "engine/images/ImageFixtures.h"
#include "engine/render/RenderDevice.h"
#include "platform/gpu/gl33/HiddenGlWindow.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <tinyxml.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Moves the save folder and working folder into the temporary folder for each test and restores
// both afterwards. Hands the hidden window's OpenGL device to the render device through the
// creation hook.
class ParticleGlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A trailing slash is added to the folder path before it is stored in saveFolder.
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        if (!PermanentStorage::IsLoaded()) {  // the device reads "force pow2" from the store
            CapturedReports noTemplate;
            // The storage is loaded once per process, from files in the temporary folder. Reports
            // raised while loading go to the local capture and are not checked.
            PermanentStorage::SetStorageFilePath(dir.File("Storage.xml"));
            PermanentStorage::SetDefaultFilePath(dir.File("StorageDefault.xml"));
            PermanentStorage::Load();
        }
        RenderDeviceHooks hooks;
        // A raw pointer to the window's device is kept in gl before ownership passes to the render
        // device, so the tests can read pixels back.
        hooks.createDevice = [this](void*, const gpu::PresentParameters& parameters, std::string*) {
            gl = window.Device();
            gl->Reset(parameters);
            return std::unique_ptr<gpu::GpuDevice>(window.TakeDevice());
        };
        hooks.deviceCreated = &CreateParticleVertexBuffer;
        RenderDevice::SetHooks(hooks);
        ASSERT_NE(getcwd(_previousDirectory, sizeof _previousDirectory), nullptr);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        // A white 8 x 8 picture: the particles' colours show as they are.
        dir.Write("textures/Particles/white.png", fixtures::EncodeRgbaPng(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255)));
        Render::device.CreateDevice(nullptr, false);
        // gl is set only inside the hook, so this check proves the hook ran.
        ASSERT_NE(gl, nullptr);
        // Every test draws inside this one scene and 2D pass with alpha blending on; TearDown ends
        // both.
        Render::device.BeginScene();
        Render::device.Begin2D();
        Render::device.SetAlphaBlend(true);
    }

    void TearDown() override {
        Render::device.End2D();
        Render::device.EndScene();
        effectLibrary.Clear();
        Render::device.Release();  // the context goes before its window
        // The default hooks replace these, so no later creation calls into this fixture's window.
        RenderDevice::SetHooks(RenderDeviceHooks());
        EXPECT_EQ(chdir(_previousDirectory), 0);
        saveFolder = _previousFolder;
    }

    // One living particle at (x, y), of the white picture unless the attributes name another.
    ParticleSystem One(const std::string& attributes, const std::string& params, float x, float y) {
        // White picture by default, with one particle living 10 seconds.
        const std::string texture = attributes.find("texture=") == std::string::npos ? "texture='white.png' " : "";
        TiXmlDocument document;
        document.Parse(("<ParticleSystem " + texture + "numOfParticles='1' lifeInitial='10' " + attributes + ">" +
                        params + "</ParticleSystem>")
                           .c_str());
        ParticleSystem system;
        system.Load(*document.RootElement());
        system._x = x;
        system._y = y;
        // Reset and a short Update give the particle its first values before anything is drawn.
        system.Reset();
        system.Update(0.01f);
        return system;
    }

    // The pixel whose bottom-left corner is the logical point (x, y).
    uint32_t At(int x, int y) { return gl->ReadPixel(x, 599 - y); }

    TempDir dir;
    HiddenGlWindow window;
    gpu::GlGpuDevice* gl = nullptr;

private:
    std::string _previousFolder;
    char _previousDirectory[4096] = {};
};

TEST_F(ParticleGlTest, ATurnedQuadCoversItsDiamondInTheParticlesColour) {
    CapturedReports reports;
    ParticleSystem system = One("",
        "<Param name='size' initial='20'/><Param name='angle' initial='45'/>"
        "<Param name='red' initial='255'/><Param name='alpha' initial='255'/>",
        400, 300);
    // Half-size 20 turned 45° gives corners 20·√2 ≈ 28.3 out, so points 25 away on an axis are
    // red. (418, 318) lies 18 + 18 = 36 out in diamond measure, and 431 lies past the corner, so
    // both stay black.
    system.Draw();
    // A 40 x 40 square turned by 45 degrees: its corners reach 28 units out along the axes.
    for (auto [x, y] : {std::pair{400, 300}, {425, 300}, {374, 300}, {400, 325}, {400, 274}})
        EXPECT_EQ(At(x, y), 0xFFFF0000u) << x << "," << y;
    for (auto [x, y] : {std::pair{418, 318}, {381, 281}, {431, 300}, {400, 331}})
        EXPECT_EQ(At(x, y), 0xFF000000u) << x << "," << y;
    EXPECT_EQ(reports.Count(), 0u);
}

TEST_F(ParticleGlTest, AlphaBlendedParticlesMixWithWhatIsBelowAndAdditiveOnesAddToIt) {
    // The green 128 background is what the particles blend onto.
    Render::device.PushColor(Color(0, 128, 0));
    Render::device.DrawRect(0, 0, 800, 600);
    Render::device.PopColor();
    ParticleSystem blended = One("additive='false'",
        "<Param name='size' initial='10'/><Param name='red' initial='255'/>"
        "<Param name='alpha' initial='128'/>",
        200, 300);
    ParticleSystem added = One("",
        "<Param name='size' initial='10'/><Param name='red' initial='255'/>"
        "<Param name='alpha' initial='128'/>",
        600, 300);
    blended.Draw();
    added.Draw();
    // Allows 2 per channel for rounding in blending.
    auto near = [](uint32_t pixel, int r, int g, int b) {
        const int pr = int(pixel >> 16 & 0xFF), pg = int(pixel >> 8 & 0xFF), pb = int(pixel & 0xFF);
        return std::abs(pr - r) <= 2 && std::abs(pg - g) <= 2 && std::abs(pb - b) <= 2;
    };
    const uint32_t mixed = At(200, 300), sum = At(600, 300);
    // Alpha 128 is about one half. Blended: red 255 · 0.5 ≈ 128 and green 128 · 0.5 = 64.
    // Additive: 128 of red is added and the green 128 stays.
    EXPECT_TRUE(near(mixed, 128, 64, 0)) << std::hex << mixed;
    EXPECT_TRUE(near(sum, 128, 128, 0)) << std::hex << sum;
    // The point between the two particles keeps the background.
    EXPECT_TRUE(near(At(400, 300), 0, 128, 0)) << std::hex << At(400, 300);
}

TEST_F(ParticleGlTest, ThePicturesTransparencyLeavesWhatIsBelow) {
    // An 8 x 8 picture whose left half is transparent and right half opaque white.
    std::vector<uint8_t> rows;
    // The four bytes of each pixel are 0 on the left half and 255 on the right, which makes a
    // transparent half and an opaque white half.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows.insert(rows.end(), 4, uint8_t(x < 4 ? 0 : 255));
    dir.Write("textures/Particles/half.png", fixtures::EncodeRgbaPng(8, 8, rows));
    Render::device.PushColor(Color(0, 128, 0));
    Render::device.DrawRect(0, 0, 800, 600);
    Render::device.PopColor();
    ParticleSystem system = One("texture='half.png' additive='false'",
        "<Param name='size' initial='16'/><Param name='red' initial='255'/>"
        "<Param name='alpha' initial='255'/>",
        400, 300);
    system.Draw();
    // With half-size 16 around x = 400, the point at 390 falls on the transparent half and the one
    // at 410 on the opaque half.
    EXPECT_EQ(At(390, 300), 0xFF008000u);
    EXPECT_EQ(At(410, 300), 0xFFFF0000u);
}

}  // namespace
