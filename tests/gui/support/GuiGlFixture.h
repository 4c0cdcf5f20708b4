#pragma once
// GUI controls drawn on the OpenGL device of a hidden window and read back pixel by pixel: the
// render device in 2-D mode with alpha blending over a black screen, pictures the test draws
// (loaded with point filtering, so each pixel reads back as drawn), and controls built by the
// control factory from a text of XML.
#include "core/object/ObjectSmartPointer.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/files/SaveFolder.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/Control.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/GuiRegistration.h"
#include "gui/support/TestPictures.h"
#include "support/CapturedReports.h"
#include "support/HiddenWindowDrawing.h"
#include "support/PixelCompare.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <string>

class GuiGlFixture : public ::testing::Test, protected HiddenWindowDrawing {
protected:
    void SetUp() override {
        static const bool registered = [] {
            RegisterGuiControls();
            return true;
        }();
        (void)registered;
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        ASSERT_NE(window.Device(), nullptr) << window.Error();
        store.Load();
        Render::device.CreateDevice(nullptr, false);
        ASSERT_NE(gl, nullptr);
        Render::device.BeginScene();
        Render::device.Begin2D();
        Render::device.SetAlphaBlend(true);
        Render::device.SetBlendMode(BlendMode::Alpha);
    }

    void TearDown() override {
        _documents.clear();
        Render::device.End2D();
        Render::device.EndScene();
        resourceManager.Destroy();
        Render::device.Release();
        saveFolder = _previousFolder;
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
    }

    // A texture resource from a picture of the test's (ARGB, top row first).
    void Picture(const std::string& id, int width, int height, const testpictures::Pixels& pixels) {
        const std::string path = dir.Write(id + ".png", "");
        testpictures::WritePng(path, width, height, pixels);
        resourceManager.LoadResourceFile(
            dir.Write(id + ".xml", "<Resources><Textures upload='always' storage='disk-preload' filter='point'>"
                                   "<texture id='" +
                                       id + "' path='" + path + "'/></Textures></Resources>"));
    }

    // A control of the factory, built from the text without a parent.
    ObjectSmartPointer<Control> Build(const std::string& xml) {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        _documents.push_back(document);
        return ControlFactory::CreateControl(document->GetRoot(), ObjectWeakPointer<Control>());
    }

    // Black over the whole screen.
    void ClearScreen() {
        Render::device.PushColor(Color(0, 0, 0, 255));
        Render::device.DrawRect(0, 0, 800, 600);
        Render::device.PopColor();
    }

    TempDir dir;
    TempStore store{dir.Path()};
    CapturedReports reports;

private:
    std::string _previousFolder;
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
};
