// The options panel's controller: the game window and the volumes follow the stored settings
// every frame, the panel opens with a snapshot that Cancel puts back, and the opener is told once
// when the panel closes.
#include "core/messages/MessageReceiver.h"
#include "core/messages/MessageServer.h"
#include "core/xml/model/XmlElement.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/Window.h"
#include "engine/window/WindowTestSupport.h"
#include "progression/startup/OptionsDispatcherControl.h"

namespace {

// Records every message sent to its name, in order, so a test can see what the dispatcher tells
// "Options mover" and "Menu".
class NotedReceiver : public MessageReceiver {
public:
    explicit NotedReceiver(const std::string& name) : MessageReceiver(name) {}
    void AcceptMessage(std::string message) override { received.push_back(message); }
    std::vector<std::string> received;
};

class OptionsDispatcherTest : public WindowFixture {
protected:
    // Every test starts windowed, with the custom cursor on, sound at 0.75 and music at 0.6, all
    // as global values.
    void SetUp() override {
        WindowFixture::SetUp();
        PermanentStorage::CreatePlayer("Player");
        // An active player is needed before the tests set local values.
        PermanentStorage::SetActivePlayer("Player");
        // With the screensaver flag off, the window follows the stored mode; the first test turns
        // the flag on to show the opposite.
        PermanentStorage::SetGlobalBool("temp:ScreensaverMode", false);
        PermanentStorage::SetGlobalBool("isFullScreen", false);
        PermanentStorage::SetGlobalBool("isCursorCustom", true);
        PermanentStorage::SetGlobalFloat("Sound Volume", 0.75f);
        PermanentStorage::SetGlobalFloat("Music Volume", 0.6f);
    }
    void TearDown() override {
        // The control is released before the window fixture tears down the system it drives.
        options = nullptr;
        WindowFixture::TearDown();
    }
    // The control gets its receiver name from the messageReceiver child, and that is the name Send
    // targets; it is built with no parent. Tests build it after the Window, so the window already
    // exists when the control starts updating.
    void Build() {
        ObjectSmartPointer<XmlElement> xml(new XmlElement("OptionsDispatcherControl"));
        ObjectSmartPointer<XmlElement> receiver(new XmlElement("messageReceiver"));
        receiver->SetAttribute("name", "Options dispatcher");
        xml->AddChild(ObjectSmartPointer<XmlNode>(receiver));
        options = ObjectSmartPointer<OptionsDispatcherControl>(
            new OptionsDispatcherControl(nullptr, ObjectWeakPointer<XmlElement>(xml)));
    }
    // Messages go through the message server by name, as the panel's widgets would send them.
    void Send(const std::string& message) { SendMessage("Options dispatcher", message); }

    ObjectSmartPointer<OptionsDispatcherControl> options;
};

TEST_F(OptionsDispatcherTest, TheWindowFollowsTheStoredMode) {
    Window window(1, false, "Title");
    Build();
    options->Update(0.01f);  // a player without a mode of their own takes the global one
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 0);

    ToggleStoredWindowMode();  // Alt+Enter
    options->Update(0.01f);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(system.LastWindow().fullScreen);
    // The graphics device is reset to full screen along with the window.
    EXPECT_FALSE(gpu->Parameters().windowed);
    EXPECT_TRUE(PermanentStorage::GetGlobalBool("isFullScreen"));  // the player's value wins
    options->Update(0.01f);
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 1) << "agreeing modes switch nothing";

    // A local value overrides the global true left by the toggle.
    PermanentStorage::SetLocalBool("isFullScreen", false);
    options->Update(0.01f);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_TRUE(gpu->Parameters().windowed);
    // Each real change counts as one switch: one into full screen and one back out makes 2.
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 2);

    // The screensaver's window keeps its mode whatever is stored.
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", true);
    PermanentStorage::SetLocalBool("isFullScreen", true);
    options->Update(0.01f);
    EXPECT_FALSE(window.IsFullscreen());
    // The stored true is ignored, so the count stays at 2.
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 2);
}

// A display that cannot go full screen is asked once and the refusal reported once; the stored
// mode changing back and forth asks again.
TEST_F(OptionsDispatcherTest, ARefusedFullScreenIsReportedOnceAndRetriedWhenTheModeChanges) {
    // The refusal is set before the Window exists, so the very first attempt fails.
    system.refuseFullScreen = true;
    Window window(1, false, "Title");
    Build();
    PermanentStorage::SetLocalBool("isFullScreen", true);
    for (int frame = 0; frame < 5; ++frame) options->Update(0.01f);
    EXPECT_FALSE(window.IsFullscreen());
    // Five frames with the same stored mode make only one attempt.
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 1);
    ASSERT_EQ(reports.Texts().size(), 1u);
    // The report quotes the check that failed.
    EXPECT_NE(reports.Texts()[0].find("Core::appInstance->GetWindow()->IsFullscreen()"), std::string::npos);
    reports.Clear();

    PermanentStorage::SetLocalBool("isFullScreen", false);
    // Storing windowed for one frame re-arms the request, so the next true asks again.
    options->Update(0.01f);
    system.refuseFullScreen = false;
    PermanentStorage::SetLocalBool("isFullScreen", true);
    options->Update(0.01f);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 2);
}

TEST_F(OptionsDispatcherTest, CancelPutsTheSixSettingsBackAndTheNextFrameAppliesThem) {
    Window window(1, false, "Title");
    NotedReceiver mover("Options mover");
    NotedReceiver menu("Menu");
    Build();
    options->Update(0.01f);
    // A stored 0.75 becomes volume 75 on the sound system.
    EXPECT_EQ(Sound::soundSystem.GetSoundVolume(), 75);
    EXPECT_EQ(Sound::soundSystem.GetMusicVolume(), 60);

    // The receiver and the finish message are named before "Show dialog", which takes the snapshot
    // that Cancel restores.
    Send("report finish to Menu");
    Send("set finish message options closed");
    Send("Show dialog");
    EXPECT_EQ(mover.received, std::vector<std::string>{"move to in"});
    // What the panel's widgets write.
    PermanentStorage::SetLocalFloat("Music Volume", 0.125f);
    // Five local values and one more are changed while the panel is open: two volumes and four
    // flags.
    PermanentStorage::SetLocalFloat("Sound Volume", 0.25f);
    PermanentStorage::SetLocalBool("isFullScreen", true);
    PermanentStorage::SetLocalBool("isCursorCustom", false);
    PermanentStorage::SetLocalBool("Show game field hints", false);
    PermanentStorage::SetLocalBool("Show shop tips", false);
    options->Update(0.01f);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_EQ(Sound::soundSystem.GetMusicVolume(), 13);  // 12.5 rounds away from zero
    EXPECT_EQ(Sound::soundSystem.GetSoundVolume(), 25);

    Send("Options cancel");
    EXPECT_EQ(mover.received, (std::vector<std::string>{"move to in", "move to out"}));
    EXPECT_EQ(menu.received, std::vector<std::string>{"options closed"});
    // Music comes back at 0.6 when read as local, and sound comes back at 0.75 when read as
    // global.
    EXPECT_EQ(PermanentStorage::GetLocalFloat("Music Volume"), 0.6f);
    EXPECT_EQ(PermanentStorage::GetGlobalFloat("Sound Volume"), 0.75f);
    EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("isCursorCustom"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("Show game field hints"));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("Show shop tips"));
    EXPECT_TRUE(window.IsFullscreen()) << "the window follows at the next frame";
    options->Update(0.01f);
    EXPECT_FALSE(window.IsFullscreen());
    // The next frame applies the restored volumes as 60 and 75.
    EXPECT_EQ(Sound::soundSystem.GetMusicVolume(), 60);
    EXPECT_EQ(Sound::soundSystem.GetSoundVolume(), 75);
}

TEST_F(OptionsDispatcherTest, OkReportsOnceAndTheNextOpeningNamesItsReceiverAgain) {
    NotedReceiver mover("Options mover");
    NotedReceiver menu("Menu");
    Build();
    Send("report finish to Menu");
    Send("set finish message options closed");
    Send("Show dialog");
    PermanentStorage::SetLocalBool("Show shop tips", false);
    // OK keeps the changed value and tells "Menu" once.
    Send("Options ok");
    EXPECT_EQ(menu.received, std::vector<std::string>{"options closed"});
    EXPECT_FALSE(PermanentStorage::GetLocalBool("Show shop tips"));
    // A first opening that is named correctly reports nothing.
    EXPECT_EQ(reports.Texts(), std::vector<std::string>{});
    // Named again without a report: OK left both strings empty.
    Send("report finish to Menu");
    Send("set finish message options closed again");
    EXPECT_EQ(reports.Texts(), std::vector<std::string>{});
    Send("Show dialog");
    Send("Show dialog");  // out of order: reported
    // Only the second, unnamed opening is reported.
    EXPECT_EQ(reports.Texts().size(), 1u);
    reports.Clear();
}

}  // namespace
