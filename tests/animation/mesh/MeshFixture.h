#pragma once
#include "animation/frames/ResourceFixture.h"

#include "core/xml/read/XmlDocumentRead.h"
#include "platform/gpu/Matrix4.h"
#include "support/TempStore.h"

#include <string>
#include <vector>

// Mesh sprites and mesh controls on the program's render device over the recording drawing
// device, in 2-D mode; their pictures are written by the test and named in a resource file.
class MeshFixture : public ResourceFixture {
protected:
    void SetUp() override {
        store.Load();  // the device reads its settings from the store
        ResourceFixture::SetUp();
        Render::device.BeginScene();
        Render::device.Begin2D();
        gpu->ClearRecord();
    }
    void TearDown() override {
        Render::device.End2D();
        Render::device.EndScene();
        _documents.clear();
        ResourceFixture::TearDown();
    }

    // A width x height picture loaded as the texture resource id.
    ObjectSmartPointer<Texture> LoadPicture(const std::string& id, int width, int height) {
        const std::string path = Picture(id + ".png", width, height);
        LoadXml("<Textures upload='always' storage='disk-preload'><texture id='" + id + "' path='" + path +
                    "'/></Textures>",
            id + "_res.xml");
        return resourceManager.GetTexture(id);
    }

    // The root element of an XML text (kept alive for the test).
    ObjectWeakPointer<XmlElement> Parse(const std::string& text) {
        _documents.emplace_back(new XmlDocumentRead(text.data(), text.data() + text.size()));
        return _documents.back()->GetRoot();
    }

    // A vertex of a recorded draw where it lands on the screen (the draw's world transform).
    static FPoint OnScreen(const gpu::RecordingGpuDevice::DrawCall& draw, size_t vertex) {
        const gpu::Vertex& v = draw.vertices[vertex];
        float out[3];
        draw.state.Transform(gpu::TransformKind::World).TransformPoint(v.x, v.y, v.z, out);
        return FPoint(out[0], out[1]);
    }

    // The screen box of a recorded draw: left, bottom, right, top.
    struct Box {
        float left, bottom, right, top;
    };
    static Box ScreenBox(const gpu::RecordingGpuDevice::DrawCall& draw) {
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (size_t i = 0; i < draw.vertices.size(); ++i) {
            const FPoint p = OnScreen(draw, i);
            b.left = std::min(b.left, p.GetX()), b.right = std::max(b.right, p.GetX());
            b.bottom = std::min(b.bottom, p.GetY()), b.top = std::max(b.top, p.GetY());
        }
        return b;
    }

    TempStore store{dir.Path()};

private:
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
};
