#pragma once
#include "support/RenderDeviceFixture.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/images/ImageLoader.h"
#include "engine/textures/native/NativeTextureLoader.h"
#include "engine/images/PackLoader.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureCreator.h"

#include "engine/images/ImageFixtures.h"
#include "support/TempStore.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Textures draw through the program's one render device: it is made here on the recording
// drawing device, in 2-D mode with the record cleared. Pictures are PNG files written into the
// test's temporary folder.
class TextureTest : public RenderDeviceTest {
protected:
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    // Alpha of pixel (x, y), y counted from the bottom row.
    using AlphaOf = std::function<int(int x, int y)>;

    void SetUp() override {
        RenderDeviceTest::SetUp();
        store.Load();  // the device reads its settings from the store
        ImageLoader::SetUseCompressedData(false);
        PackLoader::Instance().Clear();
        Render::device.CreateDevice(nullptr, false);
        ASSERT_NE(gpu, nullptr);
        Render::device.BeginScene();
        Render::device.Begin2D();
        gpu->ClearRecord();
    }

    void TearDown() override {
        Render::device.End2D();
        Render::device.EndScene();
        Render::device.Release();
        RenderDeviceTest::TearDown();
    }

    // A width x height RGBA picture; pixel (x, y from the bottom) gets blue x, green y, red 0 and the
    // given alpha (255 when none).
    std::string Picture(const std::string& name, int width, int height, const AlphaOf& alpha = nullptr) {
        std::vector<uint8_t> rows;  // top row first, red, green, blue, alpha
        for (int top = 0; top < height; ++top)
            for (int x = 0; x < width; ++x) {
                const int y = height - 1 - top;
                rows.insert(rows.end(), {uint8_t(0), uint8_t(y), uint8_t(x), uint8_t(alpha ? alpha(x, y) : 255)});
            }
        return dir.Write(name, fixtures::EncodeRgbaPng(width, height, rows));
    }

    static ObjectSmartPointer<XmlElement> Element(const Attributes& attributes) {
        ObjectSmartPointer<XmlElement> element(new XmlElement("texture"));
        for (const auto& attribute : attributes) element->SetAttribute(attribute.first, attribute.second);
        return element;
    }

    // A native texture element for a picture of the folder, with more attributes after the path.
    ObjectSmartPointer<XmlElement> Native(
        const std::string& path, const std::string& upload, const Attributes& more = {}) {
        Attributes attributes = {{"path", path}, {"upload", upload}, {"storage", "disk-preload"}};
        for (const auto& attribute : more) {
            bool replaced = false;
            for (auto& existing : attributes)
                if (existing.first == attribute.first) existing.second = attribute.second, replaced = true;
            if (!replaced) attributes.push_back(attribute);
        }
        return Element(attributes);
    }

    static ObjectSmartPointer<Texture> Create(const ObjectSmartPointer<XmlElement>& element) {
        return CreateTextureFromXml(ObjectWeakPointer<XmlElement>(element));
    }

    const gpu::RecordingGpuDevice::DrawCall& LastDraw() {
        EXPECT_FALSE(gpu->Draws().empty());
        static gpu::RecordingGpuDevice::DrawCall none{};
        return gpu->Draws().empty() ? none : gpu->Draws().back();
    }

    // Makes the next created device answer "power of two only".
    void UsePow2Device() {
        Render::device.End2D();
        Render::device.EndScene();
        Render::device.Release();
        caps.pow2Only = true;
        Render::device.CreateDevice(nullptr, false);
        Render::device.BeginScene();
        Render::device.Begin2D();
        gpu->ClearRecord();
    }

    TempStore store{dir.Path()};
};
