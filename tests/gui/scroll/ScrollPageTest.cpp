// The gallery's scroll page as the game runs it: built in the run folder with its pictures, its
// list box filled and read by the start file's own script functions, and used: a fish chosen by
// a double click stays chosen, the card row goes to its end and stays there for the player, and
// the tab in front decides which pages its buttons open.
#include "gui/support/GameResources.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "support/GameDir.h"

#include <tinyxml.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const char* const kPage = "screens/gallery/Scroll.xml";

// The start file's block of the scroll page: from its comment to the blank line after it.
std::string ScrollPageScript() {
    std::ifstream file(kGame + "/start.lua");
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    const size_t begin = script.find("-- The gallery's scroll page");
    if (begin == std::string::npos) return std::string();
    return script.substr(begin, script.find("\n\n", begin) - begin);
}

// Every page a "message" of the page opens.
Lines OpenedPages() {
    Lines pages;
    TiXmlDocument document;
    if (!document.LoadFile((kGame + "/" + kPage).c_str())) return pages;
    std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            const char* receiver = element->Attribute("receiver");
            if (std::string(element->Value()) == "message" && receiver != nullptr &&
                std::string(receiver) == "post:lua:LoadControlTree")
                pages.push_back(element->Attribute("value"));
            walk(element->FirstChildElement());
        }
    };
    walk(document.RootElement());
    return pages;
}

class ScrollPageTest : public GuiTest {
protected:
    static void SetUpTestSuite() {
        // Before the fixture's stand-in takes the script calls: the state's creation installs its
        // own caller.
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
    }
    void SetUp() override {
        GuiTest::SetUp();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadGameResources(kGamePicturesOnly);
        for (const char* sample : {"button_active", "button_pressed", "tab_change"}) AddSample(sample);
        const std::string script = ScrollPageScript();
        ASSERT_FALSE(script.empty());
        RunLuaString(script);
        // The page's own functions run in the script; the others are only noted.
        for (const char* function : {"GalleryFillFishList", "GalleryFishChosen"})
            lua.On(function, [function](const std::string& argument) { CallLuaFunction(function, argument); });
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        GuiTest::TearDown();
        _folder.reset();
    }

    void Open() {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreenFile(kPage);
    }
    // The page's buttons swing in within a second.
    void Appear() {
        for (int i = 0; i < 12; ++i) Update(0.1f);
        Draw();
    }
    std::string ActiveFish() { return SendMessageReply("gallery fish", "get active"); }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

}  // namespace

TEST_F(ScrollPageTest, TheScriptFillsTheListAndADoubleClickChoosesAFishForTheNextVisit) {
    Open();
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the scroll page is open)", "GalleryFillFishList(gallery fish)"}));
    EXPECT_EQ(ActiveFish(), "Clownfish");
    Appear();
    // Clownfish is the fourth fish, on the band's middle row: the list stands 30 up, and the
    // fifth fish's row is 260 - 4 * 30 + 30 = 170 .. 196, its name a link from x 64.
    DoubleClick(90, 183);
    EXPECT_EQ(ActiveFish(), "Damselfish");
    EXPECT_EQ(PermanentStorage::GetLocalString("gallery fish chosen"), "Damselfish");
    Key(0x28);  // Down
    EXPECT_EQ(ActiveFish(), "Goby");
    Open();
    EXPECT_EQ(ActiveFish(), "Damselfish");
    EXPECT_NE(LogText().find("Gallery: Damselfish was chosen"), std::string::npos);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ScrollPageTest, TheCardRowGoesToItsEndAndStaysThereForThePlayer) {
    Open();
    Appear();
    Press(782, 160);  // the right arrow
    for (int i = 0; i < 30; ++i) Update(0.1f);
    Release(782, 160);
    Update(0.1f);
    EXPECT_EQ(PermanentStorage::GetLocalInt("gallery cards pos"), 280);
    Open();
    Appear();
    EXPECT_EQ(PermanentStorage::GetLocalInt("gallery cards pos"), 280);
    // Back with the left arrow, one card: one click.
    Click(496, 160);
    for (int i = 0; i < 10; ++i) Update(0.1f);
    EXPECT_EQ(PermanentStorage::GetLocalInt("gallery cards pos"), 360);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(ScrollPageTest, TheTabInFrontDecidesWhichPagesItsButtonsOpen) {
    Open();
    Appear();
    lua.calls.clear();
    Click(660, 462);  // the third button of the first tab
    EXPECT_EQ(lua.calls, (Lines{"LoadControlTree(screens/gallery/Text.xml)"}));
    Click(500, 560);  // the "Animation" tab's ear
    EXPECT_EQ(PlayedSamples().back(), "tab_change");
    Appear();
    lua.calls.clear();
    Click(660, 462);
    EXPECT_EQ(lua.calls, (Lines{"LoadControlTree(screens/gallery/Mesh.xml)"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// Every page the tabs offer is there, and the way back to the index too.
TEST_F(ScrollPageTest, EveryPageItOpensExists) {
    const Lines pages = OpenedPages();
    EXPECT_GE(pages.size(), 10u);
    for (const std::string& page : pages) EXPECT_EQ(access((kGame + "/" + page).c_str(), R_OK), 0) << page;
}
