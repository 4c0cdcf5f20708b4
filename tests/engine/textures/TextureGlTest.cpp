#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/images/ImageLoader.h"
#include "engine/render/RenderDevice.h"
#include "engine/files/SaveFolder.h"
#include "engine/textures/TextureCreator.h"
#include "engine/images/ImageFixtures.h"
#include "support/HiddenWindowDrawing.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

namespace {

// Native textures drawn for real on the OpenGL device of a hidden window, read back pixel by
// pixel: the texture coordinates must land exactly on the picture, padded or not.
class TextureGlTest : public ::testing::TestWithParam<bool>, protected HiddenWindowDrawing {
protected:
    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        ImageLoader::SetUseCompressedData(false);
        store.Load();
        PermanentStorage::SetGlobalBool("force pow2", GetParam());
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        Render::device.CreateDevice(nullptr, false);
        ASSERT_NE(gl, nullptr);
        Render::device.BeginScene();
        Render::device.Begin2D();
    }

    void TearDown() override {
        Render::device.End2D();
        Render::device.EndScene();
        Render::device.Release();  // the context goes before its window
        saveFolder = _previousFolder;
    }

    // The colour of picture pixel (x, y from the bottom), opaque, as ARGB.
    static uint32_t Colour(int x, int y) {
        return 0xFF000000u | uint32_t(40 + x * 60) << 16 | uint32_t(50 + y * 90) << 8 | 0x20u;
    }

    TempDir dir;
    TempStore store{dir.Path()};

private:
    std::string _previousFolder;
};

TEST_P(TextureGlTest, EveryPixelOfThePictureLandsWhereItBelongs) {
    ASSERT_EQ(Render::device.IsPow2(), GetParam());
    const int width = 3, height = 2;  // padded to 4 x 2 on a power-of-two device
    std::vector<uint8_t> rows;
    for (int top = 0; top < height; ++top)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = Colour(x, height - 1 - top);
            rows.insert(rows.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
        }
    const std::string path = dir.Write("small.png", fixtures::EncodeRgbaPng(width, height, rows));
    ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
    element->SetAttribute("path", path);
    element->SetAttribute("upload", "always");
    element->SetAttribute("storage", "disk-preload");
    element->SetAttribute("filter", "point");
    ObjectSmartPointer<Texture> texture = CreateTextureFromXml(ObjectWeakPointer<XmlElement>(element));
    ASSERT_TRUE(texture != NULL);

    texture->Draw(Point(10, 20));
    // Stretched three times: each picture pixel covers 3 x 3 screen pixels.
    texture->DrawRect(Rect(100, 200, width * 3, height * 3), FloatRect::Whole());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            EXPECT_EQ(At(10 + x, 20 + y), Colour(x, y)) << x << ", " << y;
            for (int k = 0; k < 9; ++k)
                EXPECT_EQ(At(100 + x * 3 + k % 3, 200 + y * 3 + k / 3), Colour(x, y)) << x << ", " << y << ", " << k;
        }
    EXPECT_EQ(At(10 + width, 20), 0xFF000000u) << "nothing beyond the picture";
}

INSTANTIATE_TEST_SUITE_P(AtOwnSizeAndPadded, TextureGlTest, ::testing::Values(false, true));

}  // namespace
