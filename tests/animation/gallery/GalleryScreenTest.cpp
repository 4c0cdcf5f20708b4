// The gallery as the game runs it: screens/gallery/Gallery.xml built by the game's screen loader
// with the controls of both layers, in the run folder with its resources, texts, templates and
// effect files, and with the start file's own script functions in the game's script state (the
// start file run with its loading calls stubbed out). Every tab comes to the front by its ear, a
// page by its function key, and each page's main interaction shows in a message, a variable or
// the log.
#include "gui/support/GameResources.h"
#include "gui/support/GuiTest.h"
#include "gui/support/WorkingFolder.h"

#include "animation/AnimationRegistration.h"
#include "animation/effectcontrols/EffectShowingControl.h"
#include "animation/effects/EffectObserver.h"
#include "animation/movies/resources/MovieEditorResMgr.h"
#include "animation/particles/EffectLibrary.h"
#include "animation/particles/ParticleVertexBuffer.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/ControllerManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/factory/ControlFactoryNames.h"
#include "gui/templates/TemplateLib.h"
#include "gui/help/ContextHelpServerControl.h"
#include "platform/system/DesktopOpener.h"
#include "animation/support/ParticleDeviceHooks.h"
#include "support/GameDir.h"

#include <dirent.h>

#include <algorithm>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const char* const kGallery = "screens/gallery/Gallery.xml";

// The start file's loading calls are the harness's business; "LoadControlTree" is noted, and the
// test loads the screen itself between frames, as the game does between its frames.
const char* const kStubs = R"(
galleryTestScreens = {}
function LoadResource(path) end
function LoadText(path) end
function LoadTemplate(path) end
function LoadParticles(path) end
function LoadEffects(path) end
function LoadControlTree(path) galleryTestScreens[#galleryTestScreens + 1] = path end
Sound = {SetMusicVolume = function() end, SetSoundVolume = function() end, FadeInTrack = function() end}
function GalleryTestNextScreen()
    local next = galleryTestScreens[1] or ""
    for i = 1, #galleryTestScreens do galleryTestScreens[i] = galleryTestScreens[i + 1] end
    return next
end
function GalleryTestOrangeX()
    return Lagoon and Lagoon.Water.orange.x or -1
end
)";

void CallScript(const std::string& function, const std::string& argument) { CallLuaFunction(function, argument); }

// The ear of tab i: seven in the lower row, the rest above, 112 apart.
struct Ear {
    int x, y;
};
Ear EarOf(int tab) {
    const int row = tab < 7 ? 0 : 1, column = tab < 7 ? tab : tab - 7;
    return {8 + column * 112 + 56, 545 + row * 26 + 13};
}
enum Tab {
    PICTURES,
    TEXT,
    INPUTS,
    LISTS,
    PANELS,
    HELP,
    MOTION,
    PERIPHERY,
    TEMPLATES,
    PARTICLES,
    LAYERED,
    MESH,
    MOVIES
};
constexpr int kTabs = 13;

class GalleryScreenTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        static const bool registered = [] {
            RegisterAnimationControls();
            return true;
        }();
        (void)registered;
        if (GetLuaState() == nullptr) {
            CreateLuaState();
            RegisterLuaApi();
        }
        MessageServer::SetLuaFunctionCaller(&CallScript);
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadGameResources(kGameSounds | kGameMusic);
        resourceManager.LoadResourceFile("local/English/Resources.xml");
        resourceManager.LoadTexts("texts/Texts.xml");
        static const bool templatesLoaded = [] {
            LoadTemplate("templates/Gallery.xml");
            return true;
        }();
        (void)templatesLoaded;
        effectLibrary.LoadParticles("particles/particles.xml");
        for (const char* file : {"particles/particles.xml", "particles/effects_inline.xml",
                 "particles/effects_scenes.xml", "particles/effects_periphery.xml"})
            effectLibrary.LoadEffects(file);
        RunLuaString(kStubs);
        ASSERT_TRUE(RunLuaFile("start.lua")) << (reports.Texts().empty() ? LogText() : reports.Texts().front());
        RunLuaString("galleryTestScreens = {}");  // its own start screen
        platform::SetDesktopOpener([this](const std::string& target) {
            opened.push_back(target);
            return true;
        });
        Math::seedRandom(5);
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        platform::SetDesktopOpener(nullptr);
        rootControlContainer = nullptr;
        Step(0);
        GuiTest::TearDown();
        effectLibrary.Clear();
        movieEditorResMgr.Clear();
        _folder.reset();
    }

    // A frame as the game's loop runs it, then the screen the script asked for.
    void Step(float dt) {
        if (Core::controllerManager.HasPending()) Core::controllerManager.FlushPending();
        Core::controllerManager.Update(dt);
        Core::effectObserver.Update(dt);
        Update(dt);
        for (std::string next = CallLuaFunction<std::string>("GalleryTestNextScreen"); !next.empty();
             next = CallLuaFunction<std::string>("GalleryTestNextScreen"))
            LoadScreenFile(next);
    }
    void Play(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) Step(0.05f);
        Draw();
    }
    void Open() {
        LoadScreenFile(kGallery);
        Play(1.5f);  // the buttons swing in
    }
    void Front(int tab) {
        const Ear ear = EarOf(tab);
        MoveTo(ear.x, ear.y);
        Click(ear.x, ear.y);
        Play(0.2f);
    }
    bool Logged(const std::string& text) const { return LogText().find(text) != std::string::npos; }
    // The order the tab set keeps for the player, as it writes it when the screen goes.
    std::string StoredOrder() {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        return PermanentStorage::GetLocalString("gallery tab order");
    }
    void ExpectNoReport() {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
        EXPECT_EQ(LogText().find("ERROR : "), std::string::npos) << LogText();
    }

    Lines opened;

private:
    ParticleDeviceHooks _particleHooks;  // as the game makes its device
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(GalleryScreenTest, OpensWithItsDefinitionsAndEveryPageInATab) {
    LoadScreenFile(kGallery);
    EXPECT_TRUE(Logged("Gallery: the gallery is open"));
    EXPECT_EQ(PermanentStorage::GetLocalString("gallery state"), "open");
    EXPECT_EQ(PlayedSamples().front(), "tab_change");
    EXPECT_TRUE(TemplateLib::HasTemplate("GalleryTabLabel"));
    EXPECT_TRUE(dynamic_cast<ContextHelpServerControl*>(Screen()->GetRootControl().operator->()) != nullptr);
    for (const char* page : {"pictures", "text", "inputs", "scroll", "panels", "help", "motion", "periphery",
             "templates", "particles", "layered animation", "mesh and video"})
        EXPECT_TRUE(Logged(std::string("Gallery: the ") + page + " page is open")) << page;
    Play(2.0f);
    ExpectNoReport();
    EXPECT_EQ(StoredOrder(), "0 1 2 3 4 5 6 7 8 9 10 11 12");
    EXPECT_TRUE(Logged("Gallery: the gallery is closed"));
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("gallery state"));
}

// An ear brings its page to the front, with the tab set's sound; the player's order follows the
// clicks, front first. A function key builds the gallery anew with its page in front.
TEST_F(GalleryScreenTest, EarsAndFunctionKeysBringPagesToTheFront) {
    Open();
    const auto tabChanges = [this] {
        const Lines samples = PlayedSamples();
        return std::count(samples.begin(), samples.end(), "tab_change");
    };
    // The last ear first: a press beside every page is an ear's, even where a page behind (the
    // motion page's frames skip on a press on nothing else) would take a press.
    Front(MOVIES);
    for (int tab = 1; tab < MOVIES; ++tab) {
        const auto before = tabChanges();
        Front(tab);
        EXPECT_EQ(tabChanges(), before + 1) << tab;
    }
    EXPECT_EQ(StoredOrder(), "11 10 9 8 7 6 5 4 3 2 1 12 0");

    // A function key: the gallery goes, a plain screen stands for a frame, and the gallery comes
    // back with the key's page in front of the order the old one left.
    Open();
    Front(MESH);
    Key(0x72);  // F3: the inputs page
    Play(0.2f);
    EXPECT_TRUE(Logged("Gallery: page 3 to the front"));
    EXPECT_EQ(StoredOrder(), "2 11 10 9 8 7 6 5 4 3 1 12 0");
    Open();
    Key(0x7B);  // F12: the mesh page
    Play(0.2f);
    EXPECT_EQ(StoredOrder(), "11 2 10 9 8 7 6 5 4 3 1 12 0");
    ExpectNoReport();
}

// The pages behind the one in front take no press: the page in front covers them.
TEST_F(GalleryScreenTest, OnlyThePageInFrontTakesPresses) {
    Open();
    Front(INPUTS);
    Click(340, 242);  // where the pictures page has "Switch it off", now behind
    Click(130, 242);
    EXPECT_FALSE(Logged("Gallery: the switchable button was pressed"));
    Front(PICTURES);
    Click(130, 242);  // the framed button
    EXPECT_TRUE(Logged("Gallery: the switchable button was pressed"));
    ExpectNoReport();
}

TEST_F(GalleryScreenTest, EveryPagesMainInteractionWorks) {
    Open();
    // Inputs: the check box, the slider and the name field (Return hands it to the script).
    Front(INPUTS);
    Click(116, 466);
    EXPECT_FALSE(PermanentStorage::GetLocalBool("gallery check"));
    EXPECT_FALSE(PermanentStorage::GetGlobalBool("gallery check"));
    Click(140, 388);
    EXPECT_EQ(PermanentStorage::GetLocalFloat("gallery volume"), 30.0f / 200.0f);
    for (char c : std::string("Nemo")) Char(c);
    Key(0x0D);
    EXPECT_TRUE(Logged("Gallery: the name field holds Nemo"));

    // Lists: a double click chooses a fish, the keys move the active one, the wheel turns the
    // row of cards.
    Front(LISTS);
    EXPECT_EQ(SendMessageReply("gallery fish", "get active"), "Clownfish");
    DoubleClick(90, 183);
    EXPECT_TRUE(Logged("Gallery: Damselfish was chosen"));
    Key(0x28);  // Down
    EXPECT_EQ(SendMessageReply("gallery fish", "get active"), "Goby");
    MoveTo(560, 160);  // over the first card
    Wheel(120);
    Play(1.0f);
    EXPECT_NE(PermanentStorage::GetLocalIntOrDef("gallery cards pos", 520), 520);

    // Panels: the dialog opens over everything and closes by its own button.
    Front(PANELS);
    Click(540, 222);
    Play(1.0f);
    EXPECT_EQ(SendMessageReply("gallery dialog", "get state"), "showing");
    Click(400, 238);
    Play(1.0f);
    EXPECT_EQ(SendMessageReply("gallery dialog", "get state"), "invisible");

    // Help: a rest on a button brings its tooltip.
    Front(HELP);
    MoveTo(130, 492);
    Play(1.0f);
    auto* server = dynamic_cast<ContextHelpServerControl*>(Screen()->GetRootControl().operator->());
    ASSERT_TRUE(server != nullptr);
    EXPECT_TRUE(server->GetHelpControl() != NULL && server->GetHelpAlpha() > 0.0f);

    // Motion: the starfish is carried.
    Front(MOTION);
    Press(92, 282);
    MoveTo(142, 302);
    Release(192, 332);
    Draw();
    bool carried = false;
    for (const DrawnQuad& quad : DrawnQuads())
        carried |= quad.left == 160 && quad.bottom == 300 && quad.right - quad.left == 64;
    EXPECT_TRUE(carried);

    // Periphery: the link opens example.org, and fireworks go off with their sound.
    Front(PERIPHERY);
    Click(130, 302);
    EXPECT_EQ(opened, (Lines{"https://example.org/"}));
    Play(4.0f);
    const Lines samples = PlayedSamples();
    EXPECT_NE(std::find(samples.begin(), samples.end(), "firework"), samples.end());

    // Particles: a burst starts on its button and ends by itself.
    Front(PARTICLES);
    auto* burst = dynamic_cast<EffectShowingControl*>(MessageServer::GetReceiver("gallery effect Burst").operator->());
    ASSERT_TRUE(burst != nullptr);
    Click(190, 122);
    EXPECT_TRUE(burst->IsStarted());
    const size_t running = burst->GetEffects().GetEffectCount();
    Play(8.0f);
    EXPECT_LT(burst->GetEffects().GetEffectCount(), running) << "the burst has ended by itself";

    // Layered animation: its script moves the orange fish.
    Front(LAYERED);
    const float before = CallLuaFunction<float>("GalleryTestOrangeX");
    Play(0.5f);
    EXPECT_NE(CallLuaFunction<float>("GalleryTestOrangeX"), before);
    EXPECT_GE(before, 0.0f);
    ExpectNoReport();
}

// The names of the element and of every element inside it.
void CollectElementNames(const ObjectWeakPointer<XmlElement>& element, std::set<std::string>& names) {
    names.insert(element->GetName());
    for (ObjectWeakPointer<XmlElement> child = element->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement())
        CollectElementNames(child, names);
}

// The element names of every XML file of a folder and the folders inside it, as the reader finds
// them: a name in a comment or a text is no element.
void CollectElementNames(const std::string& folder, std::set<std::string>& names) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = folder + "/" + name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0) {
            const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
            if (document->GetRoot() != NULL) CollectElementNames(document->GetRoot(), names);
        } else if (entry->d_type == DT_DIR) {
            CollectElementNames(path, names);
        }
    }
    closedir(dir);
}

// Every element name the factory builds a real class for, once the GUI and animation layers have
// registered, is an element of a gallery screen, one of its templates or the start screen, so the
// game shows it.
TEST_F(GalleryScreenTest, EveryRegisteredElementNameOccursInTheGallery) {
    std::set<std::string> gallery;
    // The gallery's screens, the cut-scenes' screens its films tab opens, with their subtitle
    // packs, and the templates.
    for (const char* folder : {"screens/gallery", "screens/movies", "local/English/clips", "templates"})
        CollectElementNames(kGame + "/" + folder, gallery);
    // The game's definitions file, which loads the game's constants (no building block of a
    // gallery page: a page that loaded some would replace the game's).
    const ObjectSmartPointer<XmlDocumentRead> definitions(new XmlDocumentRead(kGame + "/definitions.xml"));
    if (definitions->GetRoot() != NULL) CollectElementNames(definitions->GetRoot(), gallery);
    ExpectNoReport();
    // The score's ring waits for a service of the game that is not built: every update reports.
    const std::set<std::string> noBlocks = {"LudovaneControl"};
    Lines names = ControlFactoryNames::Controls();
    names.insert(names.end(), ControlFactoryNames::Definitions().begin(), ControlFactoryNames::Definitions().end());
    Lines missing;
    for (const std::string& name : names) {
        if (ControlFactory::IsPlaceholder(name) || gallery.count(name) != 0) continue;
        if (noBlocks.count(name) == 0) missing.push_back(name);
    }
    EXPECT_EQ(missing, Lines{});
}

// Once the GUI and animation layers have registered, the only names left to placeholders are
// those the game's own layers above them register (the tank, its fish and equipment, the
// progression screens, the hidden-object mode), which this program does not link. The whole
// program's data test (tests/app) holds the game to the same list.
TEST_F(GalleryScreenTest, OnlyTheGameLayersNamesAreLeftToPlaceholders) {
    // Built by the layers above, whose own tests find them in the game's data; this program does
    // not link those layers.
    const std::set<std::string> builtAbove = {"ZOrderControl", "OptionsDispatcherControl", "PlayersDispatcherControl",
        "FishControl", "ScreensaverClockControl", "ProgressBarControl", "StartupProgressControl", "SplashesControl",
        "BasketControl", "CupAnimationControl", "GameLogoControl", "CrabControl", "ExtendedWaterPlantControl",
        "InsertWaterPlantControl", "BubblesBackGround", "GamePanelControl", "CreditsControl", "CupRenderControl",
        "ShopControl", "TankIndicatorPercentControl", "ReplaceTextByCurTankControl", "SunHole", "HeadControl",
        "PiratesBellControl", "ChooseControl", "BackGroundDefinition", "PlayerTimeLogger", "Locations",
        "ObjectsVisibility", "MoneyEffectControl", "MoneyControl", "StretchPanelControl", "IfMoneyControl",
        "SimpleFishControl", "ISpyFieldControl", "ISpyClockControl", "FishContainerControl", "HintVesselCoverControl",
        "HintsTitleControl", "LevelLoadingControl", "InfoPanelControl", "PersDialogControl", "TutorialControl",
        "ShowTipsControl", "ISpyTargetsControl", "StatisticsControl", "StatisticsInnerControl",
        "StatisticsOuterControl"};
    Lines names = ControlFactoryNames::Controls();
    names.insert(names.end(), ControlFactoryNames::Definitions().begin(), ControlFactoryNames::Definitions().end());
    Lines placeholders;
    for (const std::string& name : names)
        if (ControlFactory::IsPlaceholder(name) && builtAbove.count(name) == 0) placeholders.push_back(name);
    EXPECT_EQ(placeholders, Lines{});
}

// The films tab opens the cut-scenes, which go back to the index when they have played to their
// end, or at once when they are skipped; the index leads back to the gallery.
TEST_F(GalleryScreenTest, TheFilmsTabsCutScenesPlayToTheirEndOrAreSkipped) {
    const auto over = [this] {
        const std::string log = LogText();
        size_t count = 0;
        for (size_t at = log.find("Movies: the cut-scenes are over"); at != std::string::npos;
             at = log.find("Movies: the cut-scenes are over", at + 1))
            ++count;
        return count;
    };
    Open();
    Front(MOVIES);
    Click(400, 322);  // "Cut-scenes"
    Play(0.2f);
    EXPECT_TRUE(Logged("Gallery: the gallery is closed"));
    EXPECT_TRUE(Logged("Movies: the cut-scenes start"));
    for (int i = 0; i < 60 && over() == 0; ++i) Play(0.5f);
    EXPECT_EQ(over(), 1u) << "played to its end";
    Play(0.2f);
    EXPECT_TRUE(Logged("Gallery: the index is open"));
    Play(1.5f);      // its buttons swing in
    Click(400, 32);  // the index's "All in tabs"
    Play(1.5f);
    ASSERT_TRUE(dynamic_cast<ContextHelpServerControl*>(Screen()->GetRootControl().operator->()) != nullptr);

    Front(MOVIES);
    Click(400, 322);
    Play(0.5f);
    EXPECT_EQ(over(), 1u);
    // "Skip", once it has swung in: long before the list could end by itself.
    for (int i = 0; i < 10 && over() == 1; ++i) {
        Click(700, 578);
        Play(0.2f);
    }
    EXPECT_EQ(over(), 2u) << "skipped";
    ExpectNoReport();
}

}  // namespace
