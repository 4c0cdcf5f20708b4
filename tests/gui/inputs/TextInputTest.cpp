// Text typed into the game window reaches an edit field: SDL's text input, a code point at a
// time, becomes bytes of the settings' code page in the window layer, and the field turns them
// back into UTF-8. On SDL's offscreen driver, without a display.
#include "gui/support/GuiTest.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"
#include "engine/resources/ResourceManager.h"
#include "engine/render/RenderDevice.h"
#include "engine/window/WindowProc.h"
#include "platform/window/sdl/SdlWindowSystem.h"

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const std::string kBeetle = "\xD0\x96\xD1\x83\xD0\xBA";  // Жук

class TextInputTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        _system = std::make_unique<windowing::SdlWindowSystem>();
        ASSERT_TRUE(_system->IsReady()) << _system->Error();
        std::string error;
        _window = _system->CreateGameWindow("test", false, &error);  // text input is on with it
        ASSERT_NE(_window, nullptr) << error;
        windowing::SetWindowSystem(_system.get());
        Pump();
        // ASCII, the Latin-1 letters and the Cyrillic alphabet.
        std::vector<int> codes;
        for (int c = 33; c <= 126; ++c) codes.push_back(c);
        for (int c = 0xC0; c <= 0xFF; ++c) codes.push_back(c);
        for (int c = 0x410; c <= 0x44F; ++c) codes.push_back(c);
        // Fonts stay with the render device between tests.
        if (!Render::device.DoesFontExist("cyrillic")) {
            dir.Write("fonts/cyrillic.txt", "");
            testpictures::WriteBlockFontOf(dir.File("fonts"), "cyrillic", 8, codes);
            resourceManager.LoadResourceFile(
                dir.Write("fonts.xml", "<Resources><Fonts path=\"" + dir.File("fonts") +
                                           "\"><font name=\"cyrillic\" track=\"1\"/></Fonts></Resources>"));
        }
        ShowField();
    }
    // An empty field (the old screen goes first, so its receiver's name is free again).
    void ShowField() {
        LoadScreen("<ControlContainer><FixedChildrenListControl/></ControlContainer>");
        LoadScreen("<ControlContainer><EditControl><position x=\"400\" y=\"300\"/><width value=\"300\"/>"
                   "<font name=\"cyrillic\"/><cursor width=\"2\" color=\"#FFFFFF\"/>"
                   "<disallowedSymbols template=\"true\" textFormat=\"true\" dos=\"true\"/>"
                   "<messageReceiver name=\"player name\"/></EditControl></ControlContainer>");
    }
    void TearDown() override {
        windowing::SetWindowSystem(nullptr);
        _window.reset();
        _system.reset();
        GuiTest::TearDown();
    }
    // Hands every queued window event to the game, as its frame loop does.
    void Pump() {
        WindowMessage message;
        while (PeekWindowMessage(&message)) WindowProc(message);
    }
    void TypeText(const std::string& utf8) {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_TEXTINPUT;
        e.text.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(_window->Handle()));
        std::strncpy(e.text.text, utf8.c_str(), sizeof(e.text.text) - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Pump();
    }

private:
    std::unique_ptr<windowing::SdlWindowSystem> _system;
    std::unique_ptr<windowing::NativeWindow> _window;
};

}  // namespace

// Each piece typed arrives as the code page's letters; a letter the code page lacks cannot be
// typed: it is dropped, not turned into another letter.
TEST_F(TextInputTest, TypedTextArrivesInTheFieldAsFarAsTheCodePageHasItsLetters) {
    struct Case {
        int codepage;
        std::vector<std::string> typed;
        std::string value;
    };
    const Case cases[] = {
        {1251, {kBeetle, "s!"}, kBeetle + "s!"}, {1252, {"a" + kBeetle + "\xC3\xA9"}, "a\xC3\xA9"},  // a, Жук, é
    };
    for (const Case& c : cases) {
        ShowField();
        PermanentStorage::SetGlobalInt("temp:codepage", c.codepage);
        for (const std::string& piece : c.typed) TypeText(piece);
        EXPECT_EQ(SendMessageReply("player name", "get value"), c.value) << c.codepage;
        EXPECT_TRUE(reports.Texts().empty()) << c.codepage << ": " << reports.Texts().front();
    }
}
