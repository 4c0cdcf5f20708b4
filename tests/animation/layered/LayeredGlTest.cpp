// A layered animation on the OpenGL device of a hidden window, read back: the picture lands in
// the animation's window and nothing of it outside.
#include "animation/AnimationRegistration.h"
#include "animation/layered/LayeredAnimation.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/files/SaveFolder.h"
#include "engine/images/ImageFixtures.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/window/ControllerManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "support/CapturedReports.h"
#include "support/HiddenWindowDrawing.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

class LayeredGlTest : public ::testing::Test, protected HiddenWindowDrawing {
protected:
    void SetUp() override {
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        store.Load();
        ASSERT_NE(getcwd(_previousDirectory, sizeof _previousDirectory), nullptr);
        ASSERT_EQ(chdir(dir.Path().c_str()), 0);
        if (GetLuaState() == nullptr) {
            RegisterAnimationControls();
            CreateLuaState();
            RegisterLuaApi();
        }
        RenderDeviceHooks hooks = RenderDevice::Hooks();
        hooks.deviceCreated = &CreateParticleVertexBuffer;  // as the game makes its device
        RenderDevice::SetHooks(hooks);
        Render::device.CreateDevice(nullptr, false);
        ASSERT_NE(gl, nullptr);
        Render::device.BeginScene();
        Render::device.Begin2D();
        // As the frame loop starts each frame.
        Render::device.SetAlphaBlend(true);
        Render::device.SetBlendMode(BlendMode::Alpha);
    }
    void TearDown() override {
        Render::device.End2D();
        Render::device.EndScene();
        effectLibrary.Clear();
        Render::device.Release();  // the context goes before its window
        EXPECT_EQ(chdir(_previousDirectory), 0);
        saveFolder = _previousFolder;
    }

    TempDir dir;
    TempStore store{dir.Path()};

private:
    std::string _previousFolder;
    char _previousDirectory[4096] = {};
};

TEST_F(LayeredGlTest, APictureHalfOutsideTheWindowShowsOnlyItsInnerHalf) {
    // A red 100 x 60 picture whose layer is moved 50 to the left: x 20 .. 120 of the screen,
    // of which the window (from x 70) keeps 70 .. 120.
    std::vector<uint8_t> red(100 * 60 * 4);
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    dir.Write("red.png", fixtures::EncodeRgbaPng(100, 60, red));
    dir.Write("mults.xml", "<A><LayerSet name='Scene'><Layer name='L'><Texture name='red' texture='red.png'/>"
                           "</Layer></LayerSet></A>");
    dir.Write("mult.lua", "function AnimationReset() end\nfunction AnimationInit() Scene.L.layer.x = -50 end\n"
                          "function AnimationDo(dt) end\n");
    CapturedReports reports;
    const std::string element = "<LayeredAnimation/>";
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(element.data(), element.data() + element.size()));
    {
        ObjectSmartPointer<Control> animation =
            ControlFactory::CreateControl(document->GetRoot(), ObjectWeakPointer<Control>());
        animation->Draw();
        for (auto [x, y] : {std::pair{71, 521}, {119, 521}, {90, 578}})
            EXPECT_EQ(At(x, y), 0xFFFF0000u) << x << "," << y;
        for (auto [x, y] : {std::pair{69, 521}, {40, 550}, {121, 550}, {90, 519}})
            EXPECT_EQ(At(x, y), 0xFF000000u) << x << "," << y;
    }
    Core::controllerManager.FlushPending();
    Core::controllerManager.Update(0);  // the stopped player goes
    for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
}

}  // namespace
