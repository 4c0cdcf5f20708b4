// The gallery's pages load through the game's own screen loader, with the sample game's
// resources, without a single report, and do what they show: the start screen opens the index,
// whose buttons open the pages, and a button on every page leads back; the core page's
// definitions call the script, beep and name the page while it is shown; the templates page
// builds from templates and takes its own away; the pictures and buttons page's controls work
// together.
#include "gui/support/GuiTest.h"

#include "gui/support/WorkingFolder.h"
#include "platform/files/GameFolderPath.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/render/OldTexture.h"
#include "gui/templates/TemplateLib.h"
#include "gui/panels/PulseControl.h"
#include "gui/motion/AlphaChangeControl.h"
#include "gui/motion/SmoothTextureChangerControl.h"
#include "support/GameDir.h"

#include <dirent.h>
#include <tinyxml.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace {

using Lines = std::vector<std::string>;

const std::string kData = CD_DATA_DIR;

Lines GalleryPages() {
    Lines pages;
    if (DIR* folder = opendir((kData + "/screens/gallery").c_str())) {
        while (dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) pages.push_back(name);
        }
        closedir(folder);
    }
    return pages;
}

// The (receiver, value) of every "message" element of a page, wherever it stands.
std::set<std::pair<std::string, std::string>> Messages(const std::string& page) {
    std::set<std::pair<std::string, std::string>> found;
    TiXmlDocument document;
    if (!document.LoadFile((kData + "/screens/gallery/" + page).c_str())) return found;
    std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            if (std::string(element->Value()) == "message" && element->Attribute("receiver") &&
                element->Attribute("value"))
                found.insert({element->Attribute("receiver"), element->Attribute("value")});
            walk(element->FirstChildElement());
        }
    };
    walk(document.RootElement());
    return found;
}

// The places of the buttons with effect of a page (at its root's children) whose message loads
// the screen.
std::set<std::pair<int, int>> ButtonPlaces(const std::string& page, const std::string& screen) {
    std::set<std::pair<int, int>> places;
    TiXmlDocument document;
    if (!document.LoadFile((kData + "/" + page).c_str())) return places;
    std::function<void(const TiXmlElement*)> walk = [&](const TiXmlElement* element) {
        for (; element != nullptr; element = element->NextSiblingElement()) {
            const TiXmlElement* message = element->FirstChildElement("message");
            const TiXmlElement* position = element->FirstChildElement("position");
            int x = 0, y = 0;
            if (std::string(element->Value()) == "ButtonWithEffectControl" && message != nullptr &&
                position != nullptr && message->Attribute("value") != nullptr &&
                message->Attribute("value") == screen && position->QueryIntAttribute("x", &x) == TIXML_SUCCESS &&
                position->QueryIntAttribute("y", &y) == TIXML_SUCCESS)
                places.insert({x, y});
            // The pages of the gallery's tabs lie below its root's children.
            if (std::string(element->Value()) != "TabSetControl") walk(element->FirstChildElement());
        }
    };
    walk(document.RootElement());
    return places;
}

// The test's folder is the working folder, as the game's is (files a page writes land there),
// with the run folder's pictures and fonts and the data's templates linked into it. Loaded as the
// start file loads them: the templates, the fonts and the texture sections of the resource files
// (the animation sections need the animation layer, which this one does not see), and the samples
// the pages play.
class GalleryTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        static const bool templatesLoaded = [] {
            LoadTemplate(kData + "/templates/Gallery.xml");
            return true;
        }();
        (void)templatesLoaded;
        // The links below lead into the run folder and the data: folders the game may read, as
        // the game folder's own links are followed to where they lead before they are read.
        static const bool linkedFoldersAdded = [] {
            platform::AddGameFolder(kGame);
            platform::AddGameFolder(kData);
            return true;
        }();
        (void)linkedFoldersAdded;
        ASSERT_EQ(symlink((kData + "/templates").c_str(), dir.File("templates").c_str()), 0);
        for (const char* folder : {"textures", "fonts", "local"})
            ASSERT_EQ(symlink((kGame + "/" + folder).c_str(), dir.File(folder).c_str()), 0) << folder;
        // The links file of the periphery page's link watcher.
        for (const char* file : {"Links.xml"})
            ASSERT_EQ(symlink((kData + "/" + file).c_str(), dir.File(file).c_str()), 0) << file;
        _folder = std::make_unique<WorkingFolder>(dir.Path());
        ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead(kGame + "/Resources.xml"));
        for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement(); section != NULL;
             section = section->GetNextElement()) {
            const std::string name = section->GetName();
            // Fonts stay with the render device from one test to the next.
            if (name == "Fonts" && !Render::device.DoesFontExist("arial")) resourceManager.LoadFonts(section);
            if (name == "Textures") resourceManager.LoadTextures(section);
        }
        resourceManager.LoadResourceFile("local/English/Resources.xml");  // the harness's locale
        resourceManager.LoadTexts(kData + "/texts/Texts.xml");            // the text page's strings
        for (const char* sample : {"beep", "button_active", "button_pressed", "beauty_take"}) AddSample(sample);
        AddSample("button_up_moving");
        AddSample("tab_change");  // the gallery as it opens
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        GuiTest::TearDown();
        _folder.reset();
    }
    // The pages' buttons with effect take 0.2 s to show and half a second to swing in.
    void Appear() {
        for (int i = 0; i < 12; ++i) Update(0.1f);
    }
    // "LoadControlTree" loads the page at once, as the script does.
    void FollowPages() {
        lua.On("LoadControlTree", [this](const std::string& page) { LoadScreenFile(kData + "/" + page); });
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

}  // namespace

TEST_F(GalleryTest, EveryPageLoadsWithoutAReport) {
    const Lines pages = GalleryPages();
    EXPECT_GE(pages.size(), 4u);
    for (const std::string& page : pages) {
        // The gallery holds every page's piece, whose names one screen may take at a time: the
        // screen before goes first (the game never goes from the gallery to a page but through
        // the index).
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreenFile(kData + "/screens/gallery/" + page);
        ASSERT_TRUE(Screen() != nullptr) << page;
        Frame(0.1f);
        Click(400, 300);
        Wheel(120);
        Appear();
        Frame(0.1f);
        EXPECT_TRUE(reports.Texts().empty()) << page << ": " << reports.Texts().front();
    }
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos);
}

// The convention every page keeps: the index opens it, and it has a way back, both through a
// posted message to the script's LoadControlTree.
TEST_F(GalleryTest, TheIndexLeadsToEveryPageAndEveryPageBackToTheIndex) {
    const auto index = Messages("Index.xml");
    for (const std::string& page : GalleryPages()) {
        // The gallery leads to the index; the turning screen stands between two galleries.
        if (page == "Index.xml" || page == "Gallery.xml" || page == "Turning.xml") continue;
        EXPECT_EQ(index.count({"post:lua:LoadControlTree", "screens/gallery/" + page}), 1u) << page;
        EXPECT_EQ(Messages(page).count({"post:lua:LoadControlTree", "screens/gallery/Index.xml"}), 1u) << page;
    }
}

// Every page goes back one step, by Escape and by a button it shows: a page to the index, the
// index and the gallery to the start screen, which the menu's gallery button opens, and the start
// screen to the menu; so from every page Escape after Escape ends at the menu.
TEST_F(GalleryTest, EveryPageGoesBackOneStepByEscapeAndByItsButtonToTheMenuAtLast) {
    const std::string menu = "screens/menu/Menu.xml";
    std::map<std::string, std::string> backOf;
    std::vector<std::string> pages = {"Start.xml"};
    for (const std::string& page : GalleryPages())
        if (page != "Turning.xml") pages.push_back("screens/gallery/" + page);  // a turn, no page
    const auto loadControlTreeCalls = [this] {
        Lines calls;
        for (const std::string& call : lua.calls)
            if (call.rfind("LoadControlTree(", 0) == 0) calls.push_back(call.substr(16, call.size() - 17));
        return calls;
    };
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        const auto open = [&] {
            LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
            LoadScreenFile(kData + "/" + page);
            Appear();
            lua.calls.clear();
        };
        open();
        Key(0x1B);  // Escape
        Update(0.1f);
        const Lines escaped = loadControlTreeCalls();
        ASSERT_EQ(escaped.size(), 1u) << testing::PrintToString(lua.calls);
        backOf[page] = escaped[0];
        // The button that leads there, where the page shows it.
        const std::set<std::pair<int, int>> places = ButtonPlaces(page, escaped[0]);
        ASSERT_EQ(places.size(), 1u) << "no single button leads to " << escaped[0];
        open();
        Click(places.begin()->first + 90, places.begin()->second + 22);
        Update(0.1f);
        EXPECT_EQ(loadControlTreeCalls(), escaped);
    }
    EXPECT_EQ(backOf["Start.xml"], menu);
    EXPECT_EQ(backOf["screens/gallery/Gallery.xml"], "Start.xml");
    EXPECT_EQ(backOf["screens/gallery/Index.xml"], "Start.xml");
    EXPECT_EQ(backOf["screens/gallery/Core.xml"], "screens/gallery/Index.xml");
    for (const std::string& page : pages) {
        std::string at = page;
        for (int step = 0; step < 3 && backOf.count(at) == 1; ++step) at = backOf[at];
        EXPECT_EQ(at, menu) << page;
    }
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(GalleryTest, TheStartScreenOpensTheGalleryAndTheIndexWhoseButtonsOpenThePages) {
    LoadScreenFile(kData + "/Start.xml");
    Appear();
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the start screen is open)"}));
    lua.calls.clear();
    Click(700, 492);  // "The gallery"
    EXPECT_EQ(lua.calls, (Lines{"LoadControlTree(screens/gallery/Gallery.xml)"}));
    Click(700, 422);  // "Page by page"
    EXPECT_EQ(lua.calls.back(), "LoadControlTree(screens/gallery/Index.xml)");
    EXPECT_TRUE(PermanentStorage::IsLocalNameDefined("Time on start screen"));

    FollowPages();
    lua.calls.clear();
    LoadScreenFile(kData + "/screens/gallery/Index.xml");
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the index is open)"}));
    Click(700, 422);
    EXPECT_EQ(lua.calls.size(), 1u) << "the buttons have not appeared yet";
    Appear();
    Click(700, 422);
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the pictures page is open)");
    Appear();
    Click(690, 38);
    // The new page is built before the old one goes.
    EXPECT_EQ(lua.calls.end()[-2], "WriteToLog(Gallery: the index is open)");
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the pictures page is closed)");
    Appear();
    Click(700, 492);
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the core page is open)");
    Appear();
    Click(690, 38);
    Appear();
    Click(700, 352);
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the templates page is open)");
    Appear();
    Click(690, 38);
    Appear();
    Click(700, 282);
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the text page is open)");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(GalleryTest, TheCorePageCallsTheScriptBeepsAndNamesItself) {
    LoadScreenFile(kData + "/screens/gallery/Core.xml");
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the core page is open)"}));
    EXPECT_EQ(PlayedSamples(), (Lines{"beep"}));
    EXPECT_EQ(PermanentStorage::GetLocalString("gallery page"), "core");
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the core page is closed)");
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("gallery page"));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(GalleryTest, TheTemplatesPageBuildsFromTemplatesAndTakesItsOwnAway) {
    LoadScreenFile(kData + "/screens/gallery/Templates.xml");
    Frame(0.1f);
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the templates page is open)"}));
    for (const char* name : {"GalleryReefFish_orange", "GalleryReefFish_blue", "GalleryReefFish_yellow"})
        EXPECT_TRUE(TemplateLib::HasTemplate(name)) << name;
    EXPECT_EQ(PermanentStorage::GetLocalString("gallery fish"), "blue");
    EXPECT_TRUE(PermanentStorage::GetLocalBool("gallery shell shown"));
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the templates page is closed)");
    EXPECT_FALSE(TemplateLib::HasTemplate("GalleryReefFish_blue"));
    EXPECT_TRUE(TemplateLib::HasTemplate("GalleryFish"));  // the start file's stay for the run
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("gallery fish"));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    EXPECT_EQ(LogText().find("ERROR"), std::string::npos);
}

// The pearl shows the note; the two buttons switch the framed button off and on; the button
// behind the porthole is reached only through its glass; the sinking button writes once it has
// risen.
TEST_F(GalleryTest, ThePicturesPageWorksTogether) {
    LoadScreenFile(kData + "/screens/gallery/Pictures.xml");
    Appear();
    lua.calls.clear();
    Click(700, 490);  // the pearl
    EXPECT_EQ(PlayedSamples().back(), "beauty_take");
    Frame(0.5f);
    bool noteShown = false;
    for (const DrawnQuad& quad : DrawnQuads())
        noteShown |= quad.left <= 300 && quad.right >= 500 && quad.alpha() == 127;
    EXPECT_TRUE(noteShown) << "half grown";
    Click(340, 242);  // "Switch it off"
    Click(130, 242);  // the framed button, now disabled
    EXPECT_TRUE(lua.calls.empty());
    Click(540, 242);  // "Switch it on"
    Click(130, 242);
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the switchable button was pressed)"}));
    lua.calls.clear();
    Click(55, 460);  // brass: nothing
    EXPECT_TRUE(lua.calls.empty());
    Click(120, 444);  // the glass, below the rays
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the button behind the porthole was pressed)"}));
    lua.calls.clear();
    Press(716, 242);
    Update(0.2f);
    Release(716, 242);
    EXPECT_TRUE(lua.calls.empty());
    Update(0.2f);
    Update(0.1f);
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the sinking button rose again)"}));
    MoveTo(300, 162);
    EXPECT_EQ(PermanentStorage::GetLocalString("gallery hover"), "note");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The panel slides in and out on its buttons and reports where it arrived (the script's two
// functions played here as start.lua writes them); the scallop on it rises under the mouse; the
// starfish is carried; the fish fades once the mouse has rested and wakes when it moves.
TEST_F(GalleryTest, TheMotionPageWorksTogether) {
    lua.On("GallerySlidePanel", [](const std::string& where) {
        SendMessage("gallery panel", "report arrival to lua:GalleryPanelArrived");
        SendMessage("gallery panel", "set arrival message " + where);
        SendMessage("gallery panel", "move to " + where);
    });
    lua.On("GalleryPanelArrived", [](const std::string& where) {
        PermanentStorage::SetLocalString("Gallery panel", where == "in" ? "has come in" : "has gone out");
        SendMessage("gallery panel plaque", "Change texture to motion_plaque_" + where);
    });
    LoadScreenFile(kData + "/screens/gallery/Motion.xml");
    Appear();
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the motion page is open)"}));
    EXPECT_EQ(PermanentStorage::GetLocalString("Gallery panel"), "waits outside");
    lua.calls.clear();
    // The egg's picture, then the next one after a press on nothing else.
    const auto hatching = [this] {
        Draw();
        for (const DrawnQuad& quad : DrawnQuads())
            if (quad.left == 560 && quad.bottom == 210) return quad.texture;
        return gpu::TextureHandle(0);
    };
    const gpu::TextureHandle egg = hatching();
    Click(400, 150);
    EXPECT_NE(hatching(), egg);
    EXPECT_NE(hatching(), gpu::TextureHandle(0));
    Click(110, 502);  // "Slide the panel in"
    ASSERT_EQ(lua.calls, (Lines{"GallerySlidePanel(in)"}));
    for (int i = 0; i < 7; ++i) Frame(0.1f);
    EXPECT_EQ(lua.calls.back(), "GalleryPanelArrived(in)");
    auto* plaque =
        dynamic_cast<SmoothTextureChangerControl*>(MessageServer::GetReceiver("gallery panel plaque").operator->());
    ASSERT_TRUE(plaque != nullptr);
    Frame(0.5f);
    EXPECT_EQ(plaque->GetChanger().GetCurrentTexture(), resourceManager.GetTexture("motion_plaque_in").operator->());
    MoveTo(660, 421);  // the scallop on the panel
    EXPECT_EQ(PlayedSamples().back(), "button_up_moving");
    Click(110, 442);  // "Slide it out"
    for (int i = 0; i < 7; ++i) Frame(0.1f);
    EXPECT_EQ(lua.calls.back(), "GalleryPanelArrived(out)");

    Press(92, 282);  // the starfish's middle
    MoveTo(142, 302);
    Release(192, 332);
    Draw();
    bool carried = false;
    for (const DrawnQuad& quad : DrawnQuads())
        carried |= quad.left == 160 && quad.bottom == 300 && quad.right - quad.left == 64;
    EXPECT_TRUE(carried) << "the grip point stays under the mouse";

    auto* fish = dynamic_cast<AlphaChangeControl*>(MessageServer::GetReceiver("gallery sleepy fish").operator->());
    ASSERT_TRUE(fish != nullptr);
    for (int i = 0; i < 6; ++i) Frame(1.0f);
    EXPECT_FLOAT_EQ(fish->GetCurrentAlpha(), 0.2f) << "asleep";
    MoveTo(400, 100);
    Frame(1.0f);
    EXPECT_FLOAT_EQ(fish->GetCurrentAlpha(), 1.0f) << "awake";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The text page's link adds coins through the script and the line of coins follows; the other
// link writes to the log; the button flashes the score.
TEST_F(GalleryTest, TheTextPagesLinksAndFlashWork) {
    lua.On("GalleryAddCoins", [](const std::string& amount) {
        PermanentStorage::SetLocalInt(
            "Gallery coins", PermanentStorage::GetLocalIntOrDef("Gallery coins", 0) + std::stoi(amount));
    });
    LoadScreenFile(kData + "/screens/gallery/Text.xml");
    Appear();
    lua.calls.clear();
    Draw();
    const gpu::TextureHandle linkFont = Render::device.GetFont("link")->texture->_tex;
    std::vector<DrawnQuad> links, coins;
    for (const DrawnQuad& quad : DrawnQuads()) {
        if (quad.texture == linkFont) links.push_back(quad);
        if ((quad.color & 0xFFFFFFu) == 0xFFD040u) coins.push_back(quad);
    }
    ASSERT_EQ(links.size(), 2u);
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(PermanentStorage::GetLocalInt("Gallery coins"), 0);
    const DrawnQuad& addTen = links[0].bottom > links[1].bottom ? links[0] : links[1];
    const DrawnQuad& follow = links[0].bottom > links[1].bottom ? links[1] : links[0];
    Click(int((addTen.left + addTen.right) / 2), int((addTen.bottom + addTen.top) / 2));
    EXPECT_EQ(lua.calls, (Lines{"GalleryAddCoins(10)"}));
    EXPECT_EQ(PermanentStorage::GetLocalInt("Gallery coins"), 10);
    Draw();
    float wider = 0;
    for (const DrawnQuad& quad : DrawnQuads())
        if ((quad.color & 0xFFFFFFu) == 0xFFD040u && quad.bottom == coins[0].bottom) wider = quad.right - quad.left;
    EXPECT_GT(wider, coins[0].right - coins[0].left) << "10 is wider than 0";
    lua.calls.clear();
    Click(int((follow.left + follow.right) / 2), int((follow.bottom + follow.top) / 2));
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the link was followed)"}));
    Click(160, 92);  // "Flash the score"
    Frame(0.4f);
    bool flashed = false;
    for (const DrawnQuad& quad : DrawnQuads()) flashed |= quad.color == 0xE5FFD040u;
    EXPECT_TRUE(flashed) << "the score at the top of its pulse";
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The check box and the slider change their settings, the name field takes what is typed and
// Return hands it to the script, and a function key opens another page.
TEST_F(GalleryTest, TheInputsPageWorksTogether) {
    AddSample("checkbox_change");
    AddSample("slider_tick");
    LoadScreenFile(kData + "/screens/gallery/Inputs.xml");
    Appear();
    lua.calls.clear();
    Click(116, 466);  // the check box, true at first
    EXPECT_FALSE(PermanentStorage::GetLocalBool("gallery check"));
    EXPECT_FALSE(PermanentStorage::GetGlobalBool("gallery check"));
    Click(140, 388);  // the slider's bar left of its knob: the knob's grab point comes under the mouse
    EXPECT_EQ(PermanentStorage::GetLocalFloat("gallery volume"), 30.0f / 200.0f);
    EXPECT_EQ(PlayedSamples(), (Lines{"checkbox_change", "slider_tick"}));
    for (char c : std::string("Nemo?")) Char(c);  // a file name cannot hold "?"
    Key(0x0D);
    EXPECT_EQ(lua.calls, (Lines{"GalleryWriteName(gallery name)"}));
    EXPECT_EQ(SendMessageReply("gallery name", "get value"), "Nemo");
    Key(0x73);  // F4
    EXPECT_EQ(lua.calls.back(), "LoadControlTree(screens/gallery/Templates.xml)");
    Frame(0.1f);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

// The pulse and the zoom answer their buttons; the frame's window, the dark panel, the round and
// the half mask let through exactly where they show; the dialogs open (with the messages the
// start file's functions send), block the page and close by their own button; the glass pane
// freezes the page but not its own switches.
TEST_F(GalleryTest, ThePanelsPageWorksTogether) {
    LoadScreenFile(kData + "/screens/gallery/Panels.xml");
    Appear();
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the panels page is open)", "GallerySwitchGlass(off at first)"}));
    lua.calls.clear();
    Click(120, 500);  // "Pulse"
    auto* pulse = dynamic_cast<PulseControl*>(MessageServer::GetReceiver("gallery pulse").operator->());
    ASSERT_TRUE(pulse != nullptr);
    EXPECT_TRUE(pulse->IsInPulse());
    Click(470, 512);  // "Zoom in"
    Update(1.0f);
    Draw();
    bool bigPearl = false;
    for (const DrawnQuad& quad : DrawnQuads())
        bigPearl |= std::abs(quad.right - quad.left - 88) < 0.01f && std::abs(quad.left - 256) < 0.01f;
    EXPECT_TRUE(bigPearl) << "the pearl at 2.2 about its middle";

    const struct {
        int x, y;
        const char* written;  // "" for nothing
    } clicks[] = {
        {370, 334, "Gallery: the pearl behind the frame was taken"},                      // through the frame's pane
        {225, 300, ""},                                                                   // the frame's wood
        {610, 360, "Gallery: the button on the dark panel was pressed"}, {460, 300, ""},  // the dark panel
        {110, 190, "Gallery: the button in the round window was pressed"},
        {25, 190, ""},  // the same button outside the window
        {250, 200, "Gallery: the left half of the masked button was pressed"}, {350, 200, ""},  // its right half
    };
    for (const auto& click : clicks) {
        lua.calls.clear();
        Click(click.x, click.y);
        Frame(0.3f);
        const Lines expected = *click.written ? Lines{std::string("WriteToLog(") + click.written + ")"} : Lines{};
        EXPECT_EQ(lua.calls, expected) << click.x << "," << click.y;
    }

    lua.calls.clear();
    Click(540, 222);  // "A dialog"
    EXPECT_EQ(lua.calls, (Lines{"GalleryOpenDialog(gallery dialog)"}));
    for (const char* message : {"template GalleryDialog", "defineText [title] A modal dialog",
             "defineText [text] Nothing behind it takes the mouse.", "defineText [dialog] gallery dialog",
             "create instance"})
        SendMessage("gallery dialog", message);
    Appear();
    EXPECT_EQ(SendMessageReply("gallery dialog", "get state"), "showing");
    lua.calls.clear();
    Click(610, 360);  // the dark panel's button, behind the dialog
    EXPECT_TRUE(lua.calls.empty());
    Click(400, 238);  // "Close"
    Appear();
    EXPECT_EQ(SendMessageReply("gallery dialog", "get state"), "invisible");

    Click(540, 162);  // "A mask dialog"
    EXPECT_EQ(lua.calls, (Lines{"GalleryOpenMaskDialog(gallery mask dialog)"}));
    for (const char* message : {"set mask to gui_mask_circle", "set invert mask to gui_mask_circle_invert",
             "set mask pos to 40:420", "set mask alpha to 7.500000e-001/0x3F400000", "instantiate GalleryMaskNote"})
        SendMessage("gallery mask dialog", message);
    Appear();
    EXPECT_EQ(SendMessageReply("gallery mask dialog", "get state"), "showing");
    Click(590, 368);  // "Close"
    Appear();
    EXPECT_EQ(SendMessageReply("gallery mask dialog", "get state"), "invisible");

    lua.calls.clear();
    Click(120, 52);  // "Glass on"
    EXPECT_EQ(lua.calls, (Lines{"GallerySwitchGlass(turn on)"}));
    SendMessage("gallery glass", "turn on");
    lua.calls.clear();
    Click(610, 360);
    Click(540, 222);
    EXPECT_TRUE(lua.calls.empty()) << "the page is frozen";
    Click(320, 52);  // "Glass off"
    EXPECT_EQ(lua.calls, (Lines{"GallerySwitchGlass(turn off)"}));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}
