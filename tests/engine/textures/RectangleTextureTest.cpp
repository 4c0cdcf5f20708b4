/*
 * Tests the texture that keeps a picture at its own size inside a device texture that may be
 * padded to powers of two. They cover the texture coordinates of a padded draw, the mask settings
 * read from a resource entry, the bit mask built once at upload and shared by copies,
 * alpha-blended blits between picture buffers, and leaving the screen-copy list on destruction.
 * Each draw goes to the recording device, so a test reads back the vertices and device textures it
 * produced.
 */
#include "support/RenderDeviceFixture.h"

#include "engine/images/ImageFixtures.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/xml/model/XmlElement.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/images/SharedImageBuffer.h"

#include <cstring>

namespace {

// The texture classes draw and upload through the program's one render device, here on the
// recording drawing device.
class RectangleTextureTest : public ProgramDeviceTest {
protected:
    // Writes a pattern PNG named after its size into the temporary folder and returns its path, so
    // two calls with the same size write the same file.
    std::string Picture(int width, int height) {
        return dir.Write("picture" + std::to_string(width) + "x" + std::to_string(height) + ".png",
            fixtures::PatternPng(width, height));
    }

    // Four bytes a pixel with rows of exactly width pixels; in the tests byte 0 is blue and byte 3
    // is alpha. The size_t cast keeps y * width from overflowing int.
    static uint8_t* Pixel(uint8_t* buffer, int width, int x, int y) { return buffer + (size_t(y) * width + x) * 4; }
};

// On a power-of-two device 300 x 5 is padded to 512 x 8, so the far corner samples u = 300 / 512 =
// 0.5859375 and v = 5 / 8 = 0.625. Without padding both reach 1.
TEST_F(RectangleTextureTest, PaddedPicturesDrawOnlyTheirOwnPart) {
    struct Case {
        bool pow2;
        int hwWidth, hwHeight;
        float uMax, vMax;
    } cases[] = {{true, 512, 8, 0.5859375f, 0.625f}, {false, 300, 5, 1.0f, 1.0f}};
    const std::string path = Picture(300, 5);
    for (const Case& c : cases) {
        // The device is released first so that the changed caps are read again by CreateDevice.
        Render::device.Release();  // a device that needs powers of two, or one that does not
        caps.pow2Only = c.pow2;
        Render::device.CreateDevice(nullptr, false);
        ASSERT_EQ(Render::device.IsPow2(), c.pow2);
        RectangleTexture texture(path);
        EXPECT_EQ(texture._width, 300);
        EXPECT_EQ(texture._height, 5);
        EXPECT_EQ(texture._hwWidth, c.hwWidth);
        EXPECT_EQ(texture._hwHeight, c.hwHeight);
        EXPECT_TRUE(texture.image.alphaChannel);

        gpu->ClearRecord();
        texture.Draw(Point(10, 20));
        ASSERT_EQ(gpu->Draws().size(), 1u);
        // Corner 3 is the far corner: x = 10 + 300 and y = 20 + 5.
        const auto& corners = gpu->Draws()[0].vertices;
        EXPECT_EQ(corners[0].x, 10);
        EXPECT_EQ(corners[3].x, 310);
        EXPECT_EQ(corners[3].y, 25);
        EXPECT_FLOAT_EQ(corners[3].u, c.uMax);
        EXPECT_FLOAT_EQ(corners[3].v, c.vMax);
    }

    // The loop ends on a device that does not need powers of two, yet SetFileInfo still reports
    // 512 x 8.
    RectangleTexture known;
    known.SetFileInfo(path);  // padded sizes whatever the device needs
    EXPECT_EQ(known.GetRectangle().width, 300);
    EXPECT_EQ(known.GetHWRectangle().width, 512);
    EXPECT_EQ(known.GetHWRectangle().height, 8);
}

// Without attributes the mask is kept with level 128. Only when the mask is kept is opacityLevel
// read, and it is checked against 0 to 256 inclusive: 257 is reported but kept, while 0 passes.
TEST_F(RectangleTextureTest, ResourceEntriesReadTheirMaskSettings) {
    const std::string path = Picture(16, 16);
    struct Case {
        const char* needInMemory;  // nullptr: attribute missing
        const char* opacityLevel;
        bool expectedNeed;
        int expectedLevel;
        bool rangeReported;
    } cases[] = {
        {nullptr, nullptr, true, 128, false},
        {"false", "257", false, 0, false},  // without the mask the level is not read
        {"true", "257", true, 257, true},   // reported and kept
        {"true", "0", true, 0, false},
    };
    for (const Case& c : cases) {
        ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
        element->SetAttribute("path", path);
        if (c.needInMemory) element->SetAttribute("needInMemory", c.needInMemory);
        if (c.opacityLevel) element->SetAttribute("opacityLevel", c.opacityLevel);
        CapturedReports reports;
        std::unique_ptr<RectangleTexture> texture(CreateRectangleTextureResource(*element.operator->()));
        EXPECT_EQ(texture->_needInMemory, c.expectedNeed);
        EXPECT_EQ(texture->_opacityLevel, c.expectedLevel);
        EXPECT_EQ(Reported(reports, "0 <= res->_opacityLevel && res->_opacityLevel <= 256"), c.rangeReported);
        EXPECT_EQ(texture->_width, 16);
        // Creating the resource only reads the picture's size; no device texture exists until
        // Upload.
        EXPECT_EQ(texture->_tex, 0u) << "nothing is uploaded yet";
    }
}

// One mask bit per pixel of the padded width, at 16 / 8 = 2 bytes a row. Pixel (3, 1) lands in
// byte 1 * 2 + 0 = 2 as bit 3. Pixel (9, 0) has alpha 127, below the level of 128, so byte 1 stays
// 0.
TEST_F(RectangleTextureTest, TheMaskIsBuiltOnceFromThePaddedRows) {
    // A 10 x 2 picture, clear except pixel (3, 1), padded to 16 x 2.
    RectangleTexture texture;
    RectangleTexture::SetSolidImage(texture, 10, 2, 0x00FFFFFF);
    // The picture is written with its unpadded stride of 10; SetImage then pads the rows to 16.
    Pixel(SharedImageBuffer(), 10, 3, 1)[3] = 200;
    Pixel(SharedImageBuffer(), 10, 9, 0)[3] = 127;
    texture.SetImage(texture.image);
    EXPECT_EQ(texture._hwWidth, 16);
    texture._needInMemory = true;
    texture._opacityLevel = 128;
    texture.Upload();
    ASSERT_TRUE(texture._hitMask);
    EXPECT_EQ(texture._hitMaskRowBytes, 2);
    EXPECT_EQ(texture._hitMask[0], 0);
    EXPECT_EQ(texture._hitMask[1], 0);
    EXPECT_EQ(texture._hitMask[2], 1 << 3);
    EXPECT_EQ(texture._hitMask[3], 0);
    ASSERT_NE(texture._tex, 0u);
    EXPECT_EQ(gpu->Texture(texture._tex)->width, 16);

    const uint8_t* firstMask = texture._hitMask.get();
    // Only the device texture goes, and the mask stays with the texture.
    Render::device.ReleaseTexture(texture);
    texture.Upload();
    EXPECT_EQ(texture._hitMask.get(), firstMask) << "a second upload builds no new mask";

    // A copy shares the mask; both may go without freeing it twice.
    {
        RectangleTexture copy = texture;
        EXPECT_EQ(copy._hitMask.get(), firstMask);
    }
    EXPECT_EQ(texture._hitMask[2], 1 << 3);
}

TEST_F(RectangleTextureTest, WithoutTheMaskTheUploadKeepsNothing) {
    RectangleTexture texture;
    RectangleTexture::SetSolidImage(texture, 4, 4, 0xFFFFFFFF);
    texture.SetImage(texture.image);
    texture.Upload();
    EXPECT_FALSE(texture._hitMask);
    EXPECT_NE(texture._tex, 0u);
}

// The source pixels are written into DecodeBuffer and the results are read from SharedImageBuffer.
// With a source x of -5 the five columns left of the source are clipped and the destination start
// moves right by five.
TEST_F(RectangleTextureTest, BlitsClipToBothPicturesAndBlendByAlpha) {
    RectangleTexture source, destination;
    source.image.width = 20;
    source.image.height = 10;
    destination.image.width = 20;
    destination.image.height = 10;
    uint8_t* from = DecodeBuffer();
    uint8_t* to = SharedImageBuffer();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            uint8_t* s = Pixel(from, 20, x, y);
            s[0] = uint8_t(x);  // blue tells the source column
            s[1] = 0;
            s[2] = 0;
            s[3] = 255;
            std::memset(Pixel(to, 20, x, y), 0, 4);
        }
    RectangleTexture::BlitImage(destination, source, -5, 0, 20, 10, 0, 0);
    EXPECT_EQ(Pixel(to, 20, 4, 3)[3], 0) << "columns before the shift stay";
    for (int x = 5; x < 20; ++x) {
        EXPECT_EQ(Pixel(to, 20, x, 3)[0], x - 5) << x;
        EXPECT_EQ(Pixel(to, 20, x, 3)[3], 255) << x;
    }

    struct Case {
        uint8_t sourceAlpha, destAlpha, destBlue;
        uint8_t blue, alpha;
    } cases[] = {
        {255, 10, 99, 200, 255},  // opaque replaces
        {0, 10, 99, 99, 10},      // clear leaves it
        {128, 0, 0, 100, 64},     // (128 x 128) / 255
    };
    for (const Case& c : cases) {
        Pixel(from, 20, 0, 0)[0] = 200;
        Pixel(from, 20, 0, 0)[3] = c.sourceAlpha;
        Pixel(to, 20, 7, 7)[0] = c.destBlue;
        Pixel(to, 20, 7, 7)[3] = c.destAlpha;
        RectangleTexture::BlitImage(destination, source, 0, 0, 1, 1, 7, 7);
        EXPECT_EQ(Pixel(to, 20, 7, 7)[0], c.blue);
        EXPECT_EQ(Pixel(to, 20, 7, 7)[3], c.alpha);
    }

    // Entirely outside the source: nothing.
    Pixel(to, 20, 0, 0)[0] = 42;
    // One rectangle starts at the source's width and the other ends at column 0; both are clipped
    // to nothing.
    RectangleTexture::BlitImage(destination, source, 20, 0, 5, 5, 0, 0);
    RectangleTexture::BlitImage(destination, source, -5, 0, 5, 5, 0, 0);
    EXPECT_EQ(Pixel(to, 20, 0, 0)[0], 42);
}

// The device lists the screen-copy texture in its default pool. The count of zero after delete
// shows that destruction removes it from that list.
TEST_F(RectangleTextureTest, DestructionLeavesTheScreenCopyList) {
    auto* copy = new RectangleTexture();
    Render::device.CopyScreenToTexture(copy);
    EXPECT_TRUE(Render::device.IsDefaultPoolTexture(copy));
    Render::device.ReleaseTexture(*copy);
    delete copy;
    EXPECT_EQ(Render::device.GetDefaultPoolTextureCount(), 0u);
}

}  // namespace
