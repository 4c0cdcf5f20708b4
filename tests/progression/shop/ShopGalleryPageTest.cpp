// The gallery's shop page in the run folder, with the start file's own script functions: it
// loads and plays without a report, shops for a player of its own without a tank (a fish is
// counted by the store alone), and gives the player before back when it closes.
#include "aquarium/support/TankTest.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/support/GameResources.h"
#include "gui/support/WorkingFolder.h"
#include "gui/templates/TemplateLib.h"
#include "progression/ProgressionRegistration.h"
#include "progression/shop/ButtonList.h"
#include "progression/shop/ShopControl.h"
#include "support/GameDir.h"

#include <memory>
#include <string>

namespace {

namespace PS = PermanentStorage;

const char* const kShopper = "Gallery shopper";
const char* const kDialogs = "templates/shop/ShopDialogs.xml";

class ShopGalleryPageTest : public TankTest {
protected:
    void SetUp() override {
        TankTest::SetUp();
        // Once per program, which the other tests of this program share.
        if (ControlFactory::IsPlaceholder("ProgressBarControl")) RegisterProgressionControls();
        _folder = std::make_unique<WorkingFolder>(kGame);
        LoadTankTemplates();  // the fish and decorations, whose templates name their icons
        // The shop's dialogs, unless another test of this program loaded them for the whole run:
        // those loaded here go with the test, so such a test finds their names free.
        if (!TemplateLib::HasTemplate("ShopItemDescription")) {
            LoadTemplate(kDialogs);
            _dialogsLoaded = true;
        }
        LoadGameResources(kGameSounds);
        for (const char* file : {"TankResources.xml", "ComfortResources.xml", "CupResources.xml"})
            resourceManager.LoadResourceFile(file);
        LoadGameResourceFile("ShopItemResources.xml");
        for (const char* file : {"texts/Texts.xml", "texts/HiddenObject.xml", "texts/Shop.xml"})
            resourceManager.LoadTexts(file);  // HiddenObject.xml: the money's prefix and suffix
        for (const char* sample : {"button_active", "button_pressed", "counter"}) AddSample(sample);
        ASSERT_NO_FATAL_FAILURE(RunStartFile());
        PS::SetLocalInt("Money", 1000);
        _player = PS::GetActivePlayerName();
    }
    void TearDown() override {
        if (_dialogsLoaded) {
            const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(kDialogs));
            for (const ElementReader& entry : ElementReader(document->GetRoot()).GetChildren("Template"))
                TemplateLib::RemoveTemplate(entry.GetString("templateName"));
        }
        TankTest::TearDown();
        _folder.reset();
    }
    ShopControl& Shop() { return *dynamic_cast<ShopControl*>(MessageServer::GetReceiver("New Shop").operator->()); }
    void ExpectNoReport() {
        for (const std::string& text : reports.Texts()) ADD_FAILURE() << text;
        reports.Clear();
    }

    std::string _player;

private:
    std::unique_ptr<WorkingFolder> _folder;
    bool _dialogsLoaded = false;
};

TEST_F(ShopGalleryPageTest, ThePageShopsForAPlayerOfItsOwnAndGivesThePlayerBack) {
    LoadScreenFile("screens/tank/Shop.xml");
    TankPlay(1.5f, 0.1f);
    ExpectNoReport();
    ASSERT_EQ(PS::GetActivePlayerName(), kShopper);
    EXPECT_EQ(PS::GetLocalString("Current Tank"), "1");
    const ShopContent& content = Shop().GetStrip().GetContent();
    EXPECT_EQ(content.GetCategory(0).items.size(), 4u);
    EXPECT_EQ(content.GetCategory(1).items.size(), 3u);
    EXPECT_EQ(content.GetCategory(2).items.size(), 6u);

    // The first fish, bought with a click on its slot: the shopper pays, and no tank takes it.
    const int money = PS::GetLocalInt("Money");
    SendMessage("New Shop", "set tab 0");
    TankPlay(0.2f, 0.1f);
    // The icons are read from their files once the strip uses them (48 x 48).
    EXPECT_EQ(content.GetCategory(0).items[0].iconTexture->GetRectangle().width, 48);
    ExpectNoReport();
    const int x = 140 + 40 + Shop().GetStrip().SlotX(0) + 30;
    MoveTo(x, 330);
    TankPlay(0.1f, 0.1f);
    Click(x, 330);
    TankPlay(0.5f, 0.1f);
    EXPECT_EQ(PS::GetLocalInt("Money"), money - 60);
    EXPECT_EQ(PS::GetLocalInt("GuppyAmount"), 1);
    EXPECT_NE(LogText().find("Shop: no tank on the screen, Guppy is counted only"), std::string::npos);
    ExpectNoReport();

    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(PS::GetActivePlayerName(), _player);
    EXPECT_EQ(PS::GetLocalInt("Money"), 1000);
    EXPECT_FALSE(PS::IsLocalNameDefined("GuppyAmount"));
    ExpectNoReport();
}

}  // namespace
