#include "core/messages/MessageServer.h"
#include "engine/files/SaveFolder.h"
#include "engine/lua/ScriptMap.h"
#include "gui/framework/ControlContainer.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/score/LudovaneControl.h"
#include "gui/framework/factory/ScriptScreens.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

size_t CountOf(const std::string& text, const std::string& fragment) {
    size_t count = 0;
    for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
    return count;
}

// A screen file holding the score control, loaded the way scripts load screens.
class LudovaneControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousSaveFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        // The layer's registration may have made it already for an earlier test of the program:
        // that one stays for the tests after this one.
        _registered =
            !ControlFactory::IsRegistered("LudovaneControl") || ControlFactory::IsPlaceholder("LudovaneControl");
        if (_registered) ControlFactory::RegisterControl("LudovaneControl", ControlFactory::Create<LudovaneControl>);
        SetControlTreeBuilder(&BuildRootControlContainer);
        screen = dir.Write("Score.xml", "<ControlContainer><LudovaneControl><position x=\"10\" y=\"20\"/>"
                                        "<messageReceiver name=\"Score\"/>"
                                        "<progress period=\"2.5\" radius=\"30\" effect=\"Sparkle\"/>"
                                        "</LudovaneControl></ControlContainer>");
    }
    void TearDown() override {
        rootControlContainer = nullptr;
        SetControlTreeBuilder(nullptr);
        if (_registered) ControlFactory::UnregisterControl("LudovaneControl");
        saveFolder = _previousSaveFolder;
    }
    std::string Log() const { return access(dir.File("log.htm").c_str(), F_OK) == 0 ? dir.Read("log.htm") : ""; }

    bool _registered = false;
    TempDir dir;
    std::string screen;

private:
    std::string _previousSaveFolder;
};

}  // namespace

TEST_F(LudovaneControlTest, TellsOnceThatTheServiceIsMissing) {
    CapturedReports reports;
    LoadControlTree(screen);
    ASSERT_TRUE(rootControlContainer != NULL);
    EXPECT_TRUE(IsReceiver("Score"));
    EXPECT_EQ(reports.Count(), 0u);
    for (int frame = 0; frame < 5; ++frame) {
        rootControlContainer->Update(0.02f);
        rootControlContainer->Draw();
    }
    SendMessage("Score", "submit");
    SendMessage("Score", "submit");
    EXPECT_EQ(CountOf(Log(), "Exucutable is not linked with lvhs.dll"), 1u);
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Texts()[0], "Assertion failed: false\n\nLudovane, line 17");
}

// A reloaded screen is built before the old one is freed; its receivers must stay registered.
TEST_F(LudovaneControlTest, AReloadedScreenKeepsItsReceivers) {
    CapturedReports reports;
    LoadControlTree(screen);
    LoadControlTree(screen);
    EXPECT_TRUE(reports.Contains("Message receiver 'Score' already registered"));
    ASSERT_TRUE(IsReceiver("Score"));
    reports.Clear();
    SendMessage("Score", "submit");  // reaches the new screen's control, which has not told yet
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_EQ(reports.Texts()[0], "Assertion failed: false\n\nLudovane, line 81");
    rootControlContainer = nullptr;
    EXPECT_FALSE(IsReceiver("Score"));
}
