// The aquarium's pages in the run folder, as the game shows them: the gallery's index opens the
// aquarium's index, whose buttons open every page of screens/aquarium, and every page leads back;
// each loads and plays without a report.
#include "aquarium/support/TankTest.h"

#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"

#include "animation/particles/EffectLibrary.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"

#include <dirent.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <set>

namespace {

using Lines = std::vector<std::string>;

const std::string kGame = CD_GAME_DIR;

Lines AquariumPages() {
    Lines pages;
    if (DIR* folder = opendir((kGame + "/screens/aquarium").c_str())) {
        while (dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) pages.push_back(name);
        }
        closedir(folder);
    }
    return pages;
}

// The screens a page's buttons load, and the templates it instantiates.
std::set<std::string> Targets(const std::string& file) {
    std::set<std::string> found;
    TiXmlDocument document;
    if (!document.LoadFile((kGame + "/" + file).c_str())) return found;
    std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            const std::string name = element->Value();
            if (name == "message" && element->Attribute("receiver") &&
                std::string(element->Attribute("receiver")) == "post:lua:LoadControlTree" &&
                element->Attribute("value"))
                found.insert(element->Attribute("value"));
            if (name == "base" && element->Attribute("templateName"))
                found.insert(std::string("template ") + element->Attribute("templateName"));
            walk(element->FirstChildElement());
        }
    };
    walk(document.RootElement());
    return found;
}

class AquariumPagesTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        _folder = std::make_unique<WorkingFolder>(kGame);
        static const bool templatesLoaded = [] {
            LoadTemplate("templates/tank/Pages.xml");
            LoadTemplate("templates/tank/Background.xml");
            return true;
        }();
        (void)templatesLoaded;
        LoadGameResources(kGamePicturesOnly);
        resourceManager.LoadResourceFile("TankResources.xml");
        for (const char* sample : {"button_active", "button_pressed"}) AddSample(sample);
        effectLibrary.LoadParticles("particles/particles.xml");
        effectLibrary.LoadEffects("particles/effects_tank.xml");
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        TankTest::TearDown();
        _folder.reset();
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(AquariumPagesTest, TheIndexesLeadToEveryPageAndEveryPageLeadsBack) {
    EXPECT_EQ(Targets("screens/gallery/Index.xml").count("screens/aquarium/Index.xml"), 1u);
    const std::set<std::string> index = Targets("screens/aquarium/Index.xml");
    EXPECT_EQ(index.count("screens/gallery/Index.xml"), 1u);
    const Lines pages = AquariumPages();
    EXPECT_GE(pages.size(), 2u);
    for (const std::string& page : pages) {
        if (page == "Index.xml") continue;
        EXPECT_EQ(index.count("screens/aquarium/" + page), 1u) << page;
        EXPECT_EQ(Targets("screens/aquarium/" + page).count("template AquariumBackButton"), 1u) << page;
    }
}

TEST_F(AquariumPagesTest, EveryPageLoadsAndPlaysWithoutAReport) {
    for (const std::string& page : AquariumPages()) {
        SCOPED_TRACE(page);
        LoadScreenFile("screens/aquarium/" + page);
        ASSERT_NE(Screen(), nullptr);
        TankPlay(2.0f, 0.1f);
        EXPECT_FALSE(DrawnQuads().empty());
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
    }
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos) << LogText();
}

}  // namespace
