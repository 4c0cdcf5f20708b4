#pragma once
// The movie building blocks on the GUI harness: the program's render device on the recording
// drawing device, fonts and pictures the tests write, captured reports; the movie resource
// registry is emptied after each test.
#include "gui/support/GuiTest.h"

#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/movies/resources/OwnedRectangleTexture.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/textures/RectangleTexture.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"

#include <cstdint>
#include <string>

class MovieFixture : public GuiTest {
protected:
    void TearDown() override {
        movieEditorResMgr.Clear();
        GuiTest::TearDown();
    }

    // A "Resources" element of the given children, read from a file of the test's folder, handed
    // to the registry.
    void LoadMovieResources(const std::string& children) {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(
            dir.Write("movie" + std::to_string(++_movies) + ".xml", "<Resources>" + children + "</Resources>")));
        movieEditorResMgr.Load(document->GetRoot());
    }

    // A picture file of the test's folder (ARGB, from the top-left corner); its path.
    std::string Picture(const std::string& name, int width, int height, const testpictures::Pixels& pixels) {
        const std::string path = dir.File(name);
        testpictures::WritePng(path, width, height, pixels);
        return path;
    }

    // A picture of one colour made in memory and uploaded.
    static OwnedRectangleTexture Solid(int width, int height, uint32_t argb) {
        OwnedRectangleTexture texture(new RectangleTexture());
        RectangleTexture::SetSolidImage(*texture, width, height, argb);
        const Image staged = texture->image;
        texture->SetImage(staged);
        texture->Upload();
        return texture;
    }

    // The pixel (x, y) of an uploaded picture as the device holds it (y from the bottom row), ARGB.
    uint32_t DevicePixel(const RectangleTexture& texture, int x, int y) const {
        const gpu::RecordingGpuDevice::TextureRecord* record = drawing.gpu->Texture(texture._tex);
        if (record == nullptr || x < 0 || y < 0 || x >= record->width || y >= record->height) return 0xDEADBEEF;
        const uint8_t* p = &record->pixels[(size_t(y) * record->width + x) * 4];
        return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }

    // The location lines that followed the reports, one after another.
    std::string LocationLines() const {
        std::string joined;
        for (const std::string& line : lines.Texts()) joined += line + "\n";
        return joined;
    }

    // Ready to draw straight on the device: scene begun, 2-D mode, record cleared.
    void BeginDrawing() {
        Render::device.BeginScene();
        Render::device.Begin2D();
        drawing.gpu->ClearRecord();
    }
    void EndDrawing() {
        Render::device.End2D();
        Render::device.EndScene();
    }

private:
    int _movies = 0;
};
