// The gallery's help page with the sample game's resources: its buttons show their tooltips and
// call the script, its delayed message reaches the script, and its panel, hint, sea star and
// long-lived note work without a report.
#include "gui/support/GuiTest.h"

#include "gui/support/WorkingFolder.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/ControlContainer.h"
#include "gui/help/ContextHelpServerControl.h"
#include "gui/help/ToolTipControl.h"
#include "support/GameDir.h"

#include <memory>

namespace {

using Lines = std::vector<std::string>;

// The run folder is the working folder, as the game's is; its fonts and texture sections are
// loaded as the start file loads them.
class HelpPageTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        _folder = std::make_unique<WorkingFolder>(kGame);
        ObjectSmartPointer<XmlDocumentRead> resources(new XmlDocumentRead(kGame + "/Resources.xml"));
        for (ObjectWeakPointer<XmlElement> section = resources->GetRoot()->GetFirstChildElement(); section != NULL;
             section = section->GetNextElement()) {
            const std::string name = section->GetName();
            if (name == "Fonts" && !Render::device.DoesFontExist("arial")) resourceManager.LoadFonts(section);
            if (name == "Textures") resourceManager.LoadTextures(section);
        }
        for (const char* sample : {"button_active", "button_pressed", "checkbox_change"}) AddSample(sample);
        ASSERT_TRUE(reports.Texts().empty()) << reports.Texts().front();
    }
    void TearDown() override {
        GuiTest::TearDown();
        _folder.reset();
    }
    ContextHelpServerControl* Server() const {
        return dynamic_cast<ContextHelpServerControl*>(Screen()->GetRootControl().operator->());
    }
    bool ShowsATooltip() const {
        const ObjectWeakPointer<Control> help = Server()->GetHelpControl();
        return help.IsCastable<ToolTipControl>() && help != NULL && Server()->GetHelpAlpha() > 0.0f;
    }

private:
    std::unique_ptr<WorkingFolder> _folder;
};

TEST_F(HelpPageTest, TheHelpPageWorksTogether) {
    LoadScreenFile(kGame + "/screens/gallery/Help.xml");
    EXPECT_EQ(lua.calls, (Lines{"WriteToLog(Gallery: the help page is open)", "GalleryHelpReset(open)"}));
    for (int i = 0; i < 12; ++i) Frame(0.1f);  // the buttons appear

    // The first button of the sequence: its tooltip after the rest, its message to the script.
    MoveTo(130, 492);
    Frame(1.0f);
    EXPECT_TRUE(ShowsATooltip());
    Click(130, 492);
    EXPECT_EQ(lua.calls.back(), "GalleryToggleDescription(toggle)");
    // The third asks the page's timer, which calls the script two seconds later.
    Click(130, 352);
    Frame(1.0f);
    EXPECT_EQ(lua.calls.back(), "GalleryToggleDescription(toggle)");
    Frame(1.0f);
    EXPECT_EQ(lua.calls.back(), "GalleryShowHint(later)");

    // What the script sends.
    SendMessage("gallery description", "show");
    SendMessage("gallery hint", "show");
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    SendMessage("gallery description", "hide");
    // The sea star's help, named by a message when the page was built, and the title's.
    MoveTo(644, 454);
    Frame(1.0f);
    EXPECT_TRUE(ShowsATooltip());
    MoveTo(400, 520);
    Frame(1.0f);
    EXPECT_TRUE(ShowsATooltip());
    // The check box moves the kept note.
    Click(56, 276);
    EXPECT_TRUE(PermanentStorage::GetLocalBool("gallery help note right"));
    for (int i = 0; i < 12; ++i) Frame(1.0f);  // the hint closes itself after ten seconds
    EXPECT_EQ(lua.calls.back(), "GalleryHintClosed(closed)");
    LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
    EXPECT_EQ(lua.calls.back(), "WriteToLog(Gallery: the help page is closed)");
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

}  // namespace
