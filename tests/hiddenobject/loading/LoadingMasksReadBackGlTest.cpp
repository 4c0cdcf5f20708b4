// The level loading screen as the game has it (its screen file's control, the game's pictures),
// drawn for real and read back while the level loads: its two masks leave the dial and the water
// around their middle as they are, and show no square of their own. (A veil dark all over and a
// frame with square corners stood as a black square with the dial dim inside it.)
#include "gui/support/GuiGlFixture.h"
#include "gui/support/WorkingFolder.h"

#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/resources/Locale.h"
#include "hiddenobject/HiddenObjectRegistration.h"

#include <memory>
#include <string>

namespace {

const std::string kGame = CD_GAME_DIR;

void NoScript(const std::string&, const std::string&) {}

class LoadingMasksReadBackGlTest : public GuiGlFixture {
protected:
    void SetUp() override {
        GuiGlFixture::SetUp();
        if (ControlFactory::IsPlaceholder("LevelLoadingControl")) RegisterHiddenObjectControls();
        MessageServer::SetLuaFunctionCaller(&NoScript);
        _game = std::make_unique<WorkingFolder>(kGame);
        SetCurrentLocaleProvider([] { return std::string("English"); });
        std::string textures;
        for (const char* id : {"back", "dial", "arrow", "sector", "mask", "mask2", "bubble"})
            textures += std::string("<texture id='ho_loading_") + id + "' path='textures/hiddenobject/loading_" + id +
                        ".png'/>";
        resourceManager.LoadResourceFile(dir.Write(
            "loading.xml", "<Resources><Fonts path='fonts'><font name='name_of_level' track='0' spaceSize='5'/></Fonts>"
                           "<Textures upload='always' storage='disk-preload' filter='linear' address='clamp'>" +
                               textures + "</Textures></Resources>"));
        resourceManager.LoadTexts("texts/HiddenObject.xml");
        Picture("clear", 4, 4, [](int, int) { return 0x00000000u; });
    }
    void TearDown() override {
        _game.reset();
        SetCurrentLocaleProvider(nullptr);
        GuiGlFixture::TearDown();
    }
    // The loading screen's control, its masks replaced when asked, once it has opened.
    ObjectSmartPointer<Control> Opened(bool clearMasks) {
        const ObjectSmartPointer<XmlDocumentRead> document(
            new XmlDocumentRead("screens/hiddenobject/LevelLoading.xml"));
        ObjectWeakPointer<XmlElement> control = document->GetRoot()
                                                    ->GetFirstChildElement("FixedChildrenListControl")
                                                    ->GetFirstChildElement("children")
                                                    ->GetFirstChildElement("LevelLoadingControl");
        if (clearMasks) {
            control->GetFirstChildElement("maska")->SetAttribute("textureId", "clear");
            control->GetFirstChildElement("maska")->SetAttribute("maskId", "clear");
        }
        // The background's nodes are displaced at random: both drawings alike.
        Math::seedRandom(7);
        ObjectSmartPointer<Control> loading = ControlFactory::CreateControl(control, ObjectWeakPointer<Control>());
        _documents.push_back(document);
        for (int i = 0; i < 20; ++i) loading->Update(0.1f);
        ClearScreen();
        loading->Draw();
        return loading;
    }

    std::unique_ptr<WorkingFolder> _game;
    std::vector<ObjectSmartPointer<XmlDocumentRead>> _documents;
};

TEST_F(LoadingMasksReadBackGlTest, TheMasksLeaveTheDialAndShowNoSquare) {
    // The dial stands at (320, 240), 160 wide, its arrow across its middle; the masks are centred
    // on (400, 300), 256 wide.
    struct Probe {
        int x, y;
        const char* what;
    };
    const Probe probes[] = {
        {400, 270, "the dial's face below its arrow"},
        {340, 320, "the dial's face left of its middle"},
        {276, 176, "the water at the lower left corner of the masks' square"},
        {524, 424, "the water at the upper right corner of the masks' square"},
    };
    Opened(true);
    uint32_t without[4];
    for (int i = 0; i < 4; ++i) without[i] = At(probes[i].x, probes[i].y);
    Opened(false);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(At(probes[i].x, probes[i].y), without[i], 6))
            << probes[i].what << ": " << Hex(At(probes[i].x, probes[i].y)) << ", without the masks " << Hex(without[i]);
}

}  // namespace
