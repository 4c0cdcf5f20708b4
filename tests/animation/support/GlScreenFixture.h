#pragma once
// The program's render device on the OpenGL device of a hidden window, in 2-D mode with alpha
// blending on, ready for drawing code of the animation layer to be read back pixel by pixel.
// Pictures are written by the test and named in a resource file of its folder.
#include "core/storage/PermanentStorage.h"
#include "engine/files/SaveFolder.h"
#include "engine/images/ImageFixtures.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "support/HiddenWindowDrawing.h"
#include "support/PixelCompare.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class GlScreenFixture : public ::testing::Test, protected HiddenWindowDrawing {
protected:
    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        store.Load();  // the device reads its settings from the store
        Render::device.CreateDevice(nullptr, false);
        ASSERT_NE(gl, nullptr);
        Render::device.BeginScene();
        Render::device.Begin2D();
        Render::device.SetAlphaBlend(true);
    }

    void TearDown() override {
        Render::device.End2D();
        Render::device.EndScene();
        resourceManager.Destroy();
        Render::device.Release();  // the context goes before its window
        saveFolder = _previousFolder;
    }

    // A width x height picture of one colour (ARGB) loaded as the texture resource id.
    void SolidPicture(const std::string& id, int width, int height, uint32_t argb) {
        std::vector<uint8_t> rows;
        for (int k = 0; k < width * height; ++k)
            rows.insert(rows.end(), {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)});
        const std::string path = dir.Write(id + ".png", fixtures::EncodeRgbaPng(width, height, rows));
        resourceManager.LoadResourceFile(
            dir.Write(id + ".xml", "<Resources><Textures upload='always' "
                                   "storage='disk-preload' filter='point'><texture id='" +
                                       id + "' path='" + path + "'/></Textures></Resources>"));
    }

    // Black over the whole screen.
    void ClearScreen() {
        Render::device.PushColor(Color(0, 0, 0, 255));
        Render::device.DrawRect(0, 0, 800, 600);
        Render::device.PopColor();
    }

    TempDir dir;
    TempStore store{dir.Path()};

private:
    std::string _previousFolder;
};
