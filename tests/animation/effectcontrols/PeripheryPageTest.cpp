// The gallery's periphery page with every control of it built: it loads and runs without a
// report, and its buttons, effects, reminder, link and displays work together. The working folder
// is the test's, with the run folder's pictures, fonts and particle files linked into it.
#include "animation/effectcontrols/EffectScreenTest.h"

#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/BitmapFont.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/support/WorkingFolder.h"
#include "platform/files/GameFolderPath.h"
#include "platform/system/DesktopOpener.h"
#include "support/GameDir.h"

#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

using Lines = std::vector<std::string>;

const std::string kData = CD_DATA_DIR;
const std::string kPage = kData + "/screens/gallery/Periphery.xml";

class PeripheryPageTest : public EffectScreenTest {
protected:
    void SetUp() override {
        EffectScreenTest::SetUp();
        // The links below lead into the run folder and the data: folders the game may read, as
        // the game folder's own links are followed to where they lead before they are read.
        static const bool linkedFoldersAdded = [] {
            platform::AddGameFolder(kGame);
            platform::AddGameFolder(kData);
            return true;
        }();
        (void)linkedFoldersAdded;
        for (const char* folder : {"textures", "fonts", "local"})
            ASSERT_EQ(symlink((kGame + "/" + folder).c_str(), dir.File(folder).c_str()), 0) << folder;
        for (const char* file : {"particles", "Links.xml", "templates"})
            ASSERT_EQ(symlink((kData + "/" + file).c_str(), dir.File(file).c_str()), 0) << file;
        _folder = std::make_unique<WorkingFolder>(dir.Path());
        ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead(kGame + "/Resources.xml"));
        for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement(); section != NULL;
             section = section->GetNextElement()) {
            const std::string name = section->GetName();
            if (name == "Fonts") LoadMissingFonts(section);
            if (name == "Textures") resourceManager.LoadTextures(section);
        }
        for (const char* sample : {"firework", "bubble", "button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadEffects("particles/effects_scenes.xml");
        effectLibrary.LoadEffects("particles/effects_periphery.xml");
        platform::SetDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        platform::SetDesktopOpener(nullptr);
        EffectScreenTest::TearDown();
        _folder.reset();
    }
    // Fonts stay with the render device from one test to the next (and a test before may have
    // made its own "arial"): only the ones it lacks are loaded.
    static void LoadMissingFonts(const ObjectWeakPointer<XmlElement>& section) {
        for (ObjectWeakPointer<XmlElement> font = section->GetFirstChildElement(); font != NULL;
             font = font->GetNextElement()) {
            const ElementReader reader(font);
            const std::string name = reader.GetString("name");
            if (Render::device.DoesFontExist(name)) continue;
            if (reader.Has("aliasOf")) {
                Render::device.AliasFont(name, reader.GetString("aliasOf"));
                continue;
            }
            Render::device.RegisterFont(
                BitmapFont(name, reader.GetInt("track"), reader.GetIntOrDef("spaceSize", -1), "fonts/"));
        }
    }
    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) GameFrame(0.1f);
    }
    // Whether the last draw holds a picture of the size with some alpha at the point.
    bool Shows(int left, int bottom, int width, int height) const {
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.left == left && quad.bottom == bottom && quad.right - quad.left == width &&
                quad.top - quad.bottom == height && quad.alpha() > 0)
                return true;
        return false;
    }

    Lines opened;

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(PeripheryPageTest, EveryControlOfThePageIsBuiltAndItRunsWithoutAReport) {
    std::set<std::string> names;
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(kPage.c_str()));
    std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            names.insert(element->Value());
            walk(element->FirstChildElement());
        }
    };
    walk(document.RootElement());
    for (const std::string& name : names) EXPECT_FALSE(ControlFactory::IsPlaceholder(name)) << name;

    LoadScreenFile(kPage);
    Frames(6.0f);
    EXPECT_GE(PlayedSamples().size(), 2u) << "fireworks, each with its sound";
    for (const std::string& sample : PlayedSamples()) EXPECT_EQ(sample, "firework");
    EXPECT_GT(Core::effectObserver.GetEffectCount(), 1u) << "the sparkles and the fireworks run";
    EXPECT_EQ(lua.calls.front(), "WriteToLog(Gallery: the periphery page is open)");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos) << LogText();
}

// The splash button restarts the bubbles with their sound; the link button opens example.org;
// the reminder button calls the script, which arms the reminder, and two seconds later the note
// grows in; the video memory stands at the top right.
TEST_F(PeripheryPageTest, ThePageWorksTogether) {
    // What start.lua does for the reminder's button.
    lua.On("GalleryArmReminder", [](const std::string&) {
        SendMessage("gallery reminder", "set delay 2");
        SendMessage("gallery reminder", "set message show");
        SendMessage("gallery reminder", "report to gallery reminder note");
    });
    LoadScreenFile(kPage);
    Frames(1.2f);  // the buttons swing in
    const size_t played = PlayedSamples().size();
    Click(130, 382);
    const Lines samples = PlayedSamples();
    EXPECT_EQ(std::count(samples.begin() + long(played), samples.end(), "bubble"), 1);
    Click(130, 302);
    EXPECT_EQ(opened, (Lines{"https://example.org/"}));
    Click(130, 462);
    EXPECT_EQ(lua.calls.back(), "GalleryArmReminder(arm)");
    Frames(1.5f);
    EXPECT_FALSE(Shows(300, 440, 220, 80));
    Frames(1.0f);
    EXPECT_TRUE(Shows(300, 440, 220, 80)) << "the note";
    bool memory = false;
    for (const DrawnQuad& quad : DrawnQuads())  // a line of text ending at the control's x
        memory |= quad.right > 780 && quad.right <= 788 && quad.right - quad.left > 50 && quad.bottom > 500;
    EXPECT_TRUE(memory) << "the video memory";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace
