#pragma once
// The text tests' fixture: the sample game's own generated fonts ("arial", "link", "link_active",
// "title", read from the run folder, so widths and heights are the real ones), a picture "icon"
// of 12 x 10, and helpers to build rich text without a screen, to read the boxes a text covers
// and to tell which font a draw used.
#include "gui/support/GuiTest.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/render/OldTexture.h"
#include "gui/framework/Control.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/pictures/InscribableControl.h"
#include "platform/files/GameFolderPath.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The box of a run: left, bottom, right, top on the logical screen.
struct Box {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const Box& b) const {
        return left == b.left && bottom == b.bottom && right == b.right && top == b.top;
    }
};
inline std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "(" << b.left << ", " << b.bottom << ")-(" << b.right << ", " << b.top << ")";
}

class TextFixture : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        // Fonts stay with the render device from one test to the next: the first test loads the
        // game's whole font section, as the gallery's test does.
        if (!Render::device.DoesFontExist("arial")) {
            ObjectSmartPointer<XmlDocumentRead> resources(
                new XmlDocumentRead(std::string(CD_GAME_DIR) + "/Resources.xml"));
            ObjectWeakPointer<XmlElement> fonts = resources->GetRoot()->GetFirstChildElement("Fonts");
            fonts->SetAttribute("path", std::string(CD_GAME_DIR) + "/fonts");
            platform::AddGameFolder(CD_GAME_DIR);  // named by absolute path from the test's folder
            resourceManager.LoadFonts(fonts);
        }
        AddTexture("icon", 12, 10, [](int, int) { return 0xFF20C040u; });
    }

    void TearDown() override {
        _controls.clear();
        _documents.clear();
        GuiTest::TearDown();
    }

    static int Width(const std::string& font, const std::string& text) {
        return Render::device.GetFontStringWidth(text, font);
    }
    static int Height(const std::string& font) { return Render::device.GetFontHeight(font); }

    // The root element of the text, kept for the test.
    ObjectWeakPointer<XmlElement> Element(const std::string& xml) {
        ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(xml.data(), xml.data() + xml.size()));
        _documents.push_back(document);
        return document->GetRoot();
    }

    // A control of the factory without a parent, kept for the test.
    Control& Build(const std::string& xml) {
        _controls.push_back(ControlFactory::CreateControl(Element(xml), ObjectWeakPointer<Control>()));
        return *_controls.back().operator->();
    }

    // The boxes the control's text covers, in order.
    static std::vector<Box> Boxes(Control& control) {
        auto* text = dynamic_cast<InscribableControl*>(&control);
        std::vector<FPoint> points;
        if (text != nullptr) text->AddPoints(points);
        return BoxesOf(points);
    }
    static std::vector<Box> BoxesOf(const std::vector<FPoint>& points) {
        std::vector<Box> boxes;
        for (size_t i = 0; i + 3 < points.size(); i += 4)
            boxes.push_back(Box{
                int(points[i].GetX()), int(points[i].GetY()), int(points[i + 3].GetX()), int(points[i + 3].GetY())});
        return boxes;
    }

    // The font of a draw, or "" for a draw of something else.
    static std::string FontOf(const DrawnQuad& quad) {
        for (const char* font : {"arial", "link", "link_active", "title"}) {
            const DeviceFont* loaded = Render::device.GetFont(font);
            if (loaded != nullptr && loaded->texture && loaded->texture->_tex == quad.texture) return font;
        }
        return std::string();
    }
    // The texts drawn in the last frame.
    std::vector<DrawnQuad> TextQuads() const {
        std::vector<DrawnQuad> texts;
        for (const DrawnQuad& quad : DrawnQuads())
            if (!FontOf(quad).empty()) texts.push_back(quad);
        return texts;
    }

    static std::string At(int x, int y) {
        return "<position x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
    }
    static std::string Page(const std::string& children) {
        return "<ControlContainer><FixedChildrenListControl><children>" + children +
               "</children></FixedChildrenListControl></ControlContainer>";
    }

private:
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
    std::vector<ObjectSmartPointer<Control>> _controls;
};
