#pragma once
#include "engine/images/Image.h"
#include "engine/images/ImageFixtures.h"
#include "engine/images/ImageLoader.h"
#include "engine/images/PackLoader.h"
#include "engine/files/SaveFolder.h"
#include "engine/images/SharedImageBuffer.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

// Every image test starts with the JPEG forms not preferred, no archive and no reports.
class ImageTest : public ::testing::Test {
protected:
    ImageTest() : _savedSaveFolder(saveFolder) {
        saveFolder = dir.Path() + "/";  // the log of the library's warnings goes here
        ImageLoader::SetUseCompressedData(false);
        PackLoader::Instance().Clear();
    }
    ~ImageTest() override {
        saveFolder = _savedSaveFolder;
        ImageLoader::SetUseCompressedData(false);
        PackLoader::Instance().Clear();
    }

    // Loads a file of the temporary folder.
    Image Load(const std::string& name) {
        Image image;
        ImageLoader::Load(image, dir.File(name));
        return image;
    }

    static fixtures::Bgra BufferPixel(int index) {
        const unsigned char* p = SharedImageBuffer() + size_t(index) * 4;
        return fixtures::Bgra{p[0], p[1], p[2], p[3]};
    }

    // The shared buffer holds the picture bottom row first; expected answers by (x, y from the top).
    static ::testing::AssertionResult HoldsPicture(
        int width, int height, const std::function<fixtures::Bgra(int, int)>& expected) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                fixtures::Bgra got = BufferPixel((height - 1 - y) * width + x);
                fixtures::Bgra want = expected(x, y);
                if (!(got == want))
                    return ::testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") is b" << int(got.b) << " g" << int(got.g) << " r"
                           << int(got.r) << " a" << int(got.a) << ", expected b" << int(want.b) << " g" << int(want.g)
                           << " r" << int(want.r) << " a" << int(want.a);
            }
        return ::testing::AssertionSuccess();
    }

    TempDir dir;
    CapturedReports reports;

private:
    std::string _savedSaveFolder;
};
