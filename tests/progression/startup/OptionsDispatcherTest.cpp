// The options screen's controller keeps the game window in the stored window mode while the
// screen is shown, whichever way the mode was flipped (the check box, Alt+Enter, maximising).
#include "engine/window/Window.h"
#include "engine/window/WindowTestSupport.h"
#include "core/xml/model/XmlElement.h"
#include "progression/startup/OptionsDispatcherControl.h"

namespace {

using OptionsDispatcherTest = WindowFixture;

TEST_F(OptionsDispatcherTest, TheWindowFollowsTheStoredMode) {
    PermanentStorage::CreatePlayer("Player");
    PermanentStorage::SetActivePlayer("Player");
    PermanentStorage::SetGlobalBool("isFullScreen", false);
    Window window(1, false, "Title");
    ObjectSmartPointer<XmlElement> xml(new XmlElement("OptionsDispatcherControl"));
    ObjectSmartPointer<OptionsDispatcherControl> options(
        new OptionsDispatcherControl(nullptr, ObjectWeakPointer<XmlElement>(xml)));

    options->Update(0.01f);  // a player without a mode of their own takes the global one
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 0);

    ToggleStoredWindowMode();  // Alt+Enter
    options->Update(0.01f);
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(system.LastWindow().fullScreen);
    EXPECT_FALSE(gpu->Parameters().windowed);
    EXPECT_TRUE(PermanentStorage::GetGlobalBool("isFullScreen"));  // the player's value wins
    options->Update(0.01f);
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 1) << "agreeing modes switch nothing";

    PermanentStorage::SetLocalBool("isFullScreen", false);
    options->Update(0.01f);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_TRUE(gpu->Parameters().windowed);
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 2);
}

}  // namespace
