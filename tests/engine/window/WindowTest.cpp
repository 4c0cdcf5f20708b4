/*
 * Drives Window and WindowProc against the recording window system, render device, screen and
 * application from WindowFixture. The tests cover the mode and placement chosen for each desktop,
 * the icon, failed creation, mode switches, and the translation of events into screen calls. They
 * also cover the application hooks, the stored full-screen setting, the message pump and the
 * screensaver exit rules. Each test builds a Window, feeds events through Send (WindowProc) and
 * compares the recorded call texts. TearDown fails any test that leaves reports uncleared.
 */
#include "core/report/AssertionCatchScope.h"
#include "core/report/AssertionFailedException.h"
#include "core/messages/MessageServer.h"
#include "core/storage/StoreCommitReceiver.h"
#include "engine/window/Window.h"
#include "engine/images/ImageFixtures.h"
#include "engine/window/WindowTestSupport.h"

#include <unistd.h>

using windowing::EventKind;

namespace {

// Virtual key codes, used as the event's key value.
constexpr int VK_RETURN = 0x0D;
constexpr int VK_F4 = 0x73;

// Turns a brace list of literals into the expected call list; an empty list gives an empty vector.
std::vector<std::string> Calls(std::initializer_list<const char*> texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

}  // namespace

// ---------------------------------------------------------------- creation and modes

struct PlacementCase {
    int desktopWidth, desktopHeight;
    bool askFullScreen;
    bool fullScreen;       // what the window became
    // Where the system placed the client area's top-left corner.
    int clientX, clientY;  // -1: never placed (full screen)
    int pictureWidth, pictureHeight;
};

// Lets gtest name a failing parameter by its desktop and request.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.desktopWidth << "x" << c.desktopHeight << (c.askFullScreen ? " full screen" : " window");
}

class WindowPlacementTest : public WindowFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacementTest, ModeAndPlaceFollowTheDisplay) {
    const PlacementCase& c = GetParam();
    system.desktopWidth = c.desktopWidth;
    system.desktopHeight = c.desktopHeight;
    Window window(1, c.askFullScreen, "Title");
    EXPECT_EQ(window.IsFullscreen(), c.fullScreen);
    // The recording system's view of the window must agree with the Window's own answer.
    EXPECT_EQ(system.LastWindow().fullScreen, c.fullScreen);
    EXPECT_EQ(system.LastWindow().clientX, c.clientX);
    EXPECT_EQ(system.LastWindow().clientY, c.clientY);
    EXPECT_EQ(system.LastWindow().title, "Title");
    EXPECT_TRUE(system.LastWindow().shown);
    ASSERT_NE(gpu, nullptr);
    // The picture size is whatever the render device was given, which can differ from the desktop
    // in full screen.
    EXPECT_EQ(gpu->Parameters().width, c.pictureWidth);
    EXPECT_EQ(gpu->Parameters().height, c.pictureHeight);
    EXPECT_EQ(gpu->Parameters().windowed, !c.fullScreen);
    EXPECT_EQ(Window::Current(), &window);
}

// Centring in the first case: (1920-800)/2 = 560 and (1080-600)/2 = 240. In the cases asking for a
// window but getting full screen, the desktop is no larger than the 800 x 600 client area in one
// dimension; for 1024 x 599 the picture takes the desktop size.
INSTANTIATE_TEST_SUITE_P(Displays, WindowPlacementTest,
    ::testing::Values(PlacementCase{1920, 1080, false, false, 560, 240, 800, 600},  // centred
        PlacementCase{1920, 1080, true, true, -1, -1, 1920, 1080},                  // wide: the whole display
        PlacementCase{1024, 768, true, true, -1, -1, 800, 600},                     // 4:3: the picture is stretched
        PlacementCase{800, 600, false, true, -1, -1, 800, 600},                     // no room for a frame
        PlacementCase{640, 480, false, true, -1, -1, 800, 600},
        PlacementCase{800, 1024, false, false, 0, 0, 800, 600},  // caption above the top edge
        PlacementCase{1024, 599, false, true, -1, -1, 1024, 599}));

// The desktop wants the icon top row first in red, green, blue, alpha; the decoder delivers
// the opposite on both counts.
TEST_F(WindowFixture, TheIconComesFromTheGameFolderTopRowFirst) {
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // The icon is looked up relative to the working directory, so the test moves into the
    // temporary folder and moves back at the end.
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    {
        Window withoutIcon(1, false, "Title");
        // TearDown's check on reports makes this also prove that a missing file is not reported.
        EXPECT_EQ(system.LastWindow().iconWidth, 0) << "no file, no icon and no report";
    }
    // Top row: red, green; bottom row: blue, half-transparent white.
    const std::vector<unsigned char> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    dir.Write("textures/icon.png", fixtures::EncodeRgbaPng(2, 2, pixels));
    {
        Window window(1, false, "Title");
        EXPECT_EQ(system.LastWindow().iconWidth, 2);
        EXPECT_EQ(system.LastWindow().iconHeight, 2);
        // The desktop must receive exactly the bytes that were encoded, so any reordering by the
        // decoder has to be undone.
        EXPECT_EQ(system.LastWindow().iconPixels, pixels);
    }
    ASSERT_EQ(chdir(previous), 0);
}

TEST_F(WindowFixture, DeviceFailureTakesTheWindowDownAndPassesTheReportOn) {
    // Makes device creation fail inside the Window constructor.
    refuseDevice = true;
    bool thrown = false;
    try {
        // Within this scope the failure's report surfaces as an AssertionFailedException, which is
        // caught below.
        AssertionCatchScope scope;
        Window window(1, true, "Title");
    } catch (AssertionFailedException&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    // The failed construction must leave no native window and no current Window behind.
    EXPECT_EQ(system.LiveWindows(), 0);
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_TRUE(reports.Contains("CreateDevice"));
    // Cleared because TearDown fails on any remaining report.
    reports.Clear();
}

TEST_F(WindowFixture, AWindowThatCannotBeMadeIsReportedAndMakesNoDevice) {
    // Makes window creation fail with this text, which then appears in the report.
    system.refusal = "no display";
    Window window(1, false, "Title");
    EXPECT_TRUE(reports.Contains("CreateWindowEx failed: no display"));
    EXPECT_EQ(Window::Current(), nullptr);
    EXPECT_EQ(gpu, nullptr);
    // The Window object still exists without a native window, so the switch must do nothing.
    window.SwitchToFullscreen();  // nothing to switch, and no crash
    EXPECT_EQ(system.calls, Calls({"CreateGameWindow Title window refused"}));
    reports.Clear();
}

TEST_F(WindowFixture, SwitchingModesMovesTheDeviceAlongAndRepeatsAreIgnored) {
    system.desktopWidth = 1280;
    system.desktopHeight = 720;
    Window window(1, false, "Title");
    // Only calls made after construction are compared.
    system.calls.clear();
    window.SwitchToWindowed();
    // Already windowed, so the switch records nothing.
    EXPECT_EQ(system.calls, Calls({}));

    window.SwitchToFullscreen();
    window.SwitchToFullscreen();
    EXPECT_TRUE(window.IsFullscreen());
    // The second full-screen request is ignored: only one switch and one raise are recorded.
    EXPECT_EQ(system.calls, Calls({"SetFullScreen on", "BringToFront"}));
    EXPECT_FALSE(gpu->Parameters().windowed);
    EXPECT_EQ(gpu->Parameters().width, 1280);

    system.calls.clear();
    window.SwitchToWindowed();
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(system.LastWindow().fullScreen);
    EXPECT_TRUE(gpu->Parameters().windowed);
    // The device is back to the 800 x 600 picture, and the window is re-centred at (1280-800)/2 =
    // 240, (720-600)/2 = 60.
    EXPECT_EQ(gpu->Parameters().width, 800);
    // Centred again once the frame is back.
    EXPECT_EQ(system.calls, Calls({"SetFullScreen off", "BringToFront", "SetClientPosition 240 60"}));
}

// ---------------------------------------------------------------- input

struct InputCase {
    const char* name;
    windowing::Event event;
    std::vector<std::string> screenCalls;
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// A wheel event at (70, 80) with the given delta and modifier keys.
windowing::Event WheelEvent(int delta, bool shift, bool control) {
    windowing::Event event = MakeEvent(EventKind::Wheel, 0, 70, 80);
    event.wheelDelta = delta;
    event.shift = shift;
    event.control = control;
    return event;
}

class WindowInputTest : public WindowFixture, public ::testing::WithParamInterface<InputCase> {};

TEST_P(WindowInputTest, ReachesTheScreenAsTheGameExpects) {
    Window window(1, false, "Title");
    Send(GetParam().event);
    // Each event makes at most one screen call and none reaches the application hooks.
    EXPECT_EQ(screen.calls, GetParam().screenCalls);
    EXPECT_EQ(app.calls, std::vector<std::string>());
}

// A key down passes its virtual key negated (0x41 gives -65), while a typed character passes
// positive. Key ups, Alt keys other than the handled ones, and wheel turns with Shift or Control
// give nothing. The last argument turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(Messages, WindowInputTest,
    ::testing::Values(InputCase{"KeyDownIsNegated", MakeEvent(EventKind::KeyDown, 0x41), Calls({"key -65"})},
        InputCase{"CharIsPositive", MakeEvent(EventKind::Char, 'a'), Calls({"key 97"})},
        InputCase{"KeyUpIsDropped", MakeEvent(EventKind::KeyUp, 0x41), Calls({})},
        InputCase{"OtherAltKeysAreDropped", MakeEvent(EventKind::SysKeyDown, 0x41), Calls({})},
        InputCase{"MoveInAWindow", MakeEvent(EventKind::MouseMove, 0, 10, 20), Calls({"move 10 20"})},
        // Buttons and the wheel keep the position of their own message.
        InputCase{"LeftDown", MakeEvent(EventKind::LeftDown, 0, 30, 40), Calls({"left down 30 40"})},
        InputCase{"LeftUp", MakeEvent(EventKind::LeftUp, 0, 31, 41), Calls({"left up 31 41"})},
        InputCase{"LeftDouble", MakeEvent(EventKind::LeftDouble, 0, 32, 42), Calls({"left double 32 42"})},
        InputCase{"RightDown", MakeEvent(EventKind::RightDown, 0, 33, 43), Calls({"right down 33 43"})},
        InputCase{"RightUp", MakeEvent(EventKind::RightUp, 0, 34, 44), Calls({"right up 34 44"})},
        InputCase{"RightDouble", MakeEvent(EventKind::RightDouble, 0, 35, 45), Calls({"right double 35 45"})},
        InputCase{"Wheel", WheelEvent(-240, false, false), Calls({"wheel -240 70 80"})},
        InputCase{"WheelWithShift", WheelEvent(120, true, false), Calls({})},
        InputCase{"WheelWithControl", WheelEvent(120, false, true), Calls({})}),
    [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// A typed character reaches the screens as its byte of the settings' code page; one the code page
// lacks is not typed (its low byte would be another letter).
TEST_F(WindowFixture, CharactersBecomeBytesOfTheCodePage) {
    struct Case {
        int codePage;
        int codePoint;
        std::vector<std::string> calls;
    };
    // Examples: code point 0x416 under code page 1251 gives 198, and 0xE9 under 1252 stays 233.
    // 0x44F has no byte in 1252, so nothing is typed.
    const Case cases[] = {
        {1251, 0x416, {"key 198"}},  // Cyrillic capital zhe
        {1251, 0x44F, {"key 255"}},  // Cyrillic small ya
        {1251, 'k', {"key 107"}},
        {1252, 0x20AC, {"key 128"}},  // the euro sign
        {1252, 0xE9, {"key 233"}},
        {1252, 8, {"key 8"}},  // backspace types its control character
        {1252, 0x44F, {}},
        {1251, 0x4E2D, {}},
    };
    Window window(1, false, "Title");
    for (const Case& c : cases) {
        // The code page is read from the stored settings when each character arrives, so changing
        // it between events takes effect at once.
        PermanentStorage::SetGlobalInt("temp:codepage", c.codePage);
        screen.calls.clear();
        Send(MakeEvent(EventKind::Char, c.codePoint));
        EXPECT_EQ(screen.calls, c.calls) << c.codePage << " " << c.codePoint;
    }
}

// On 1024 x 768, positions scale to 800 x 600 and are truncated: 512 becomes 400 and 767 becomes
// 599 (767*600/768 = 599.2). The wheel's 70, 80 become 54 and 62.
TEST_F(WindowFixture, FullScreenPositionsAreInPicturePixels) {
    // A 4:3 display shows the 800 x 600 picture stretched; the wide one shows it 1:1.
    system.desktopWidth = 1024;
    system.desktopHeight = 768;
    {
        Window window(1, true, "Title");
        Send(MakeEvent(EventKind::MouseMove, 0, 512, 767));
        Send(MakeEvent(EventKind::LeftDown, 0, 256, 384));
        Send(WheelEvent(120, false, false));
    }
    system.desktopWidth = 1920;
    system.desktopHeight = 1080;
    // On 1920 x 1080 the picture fills the display 1:1, so positions pass unchanged.
    Window wide(1, true, "Title");
    Send(MakeEvent(EventKind::MouseMove, 0, 1000, 500));
    Send(MakeEvent(EventKind::RightUp, 0, 1001, 501));
    EXPECT_EQ(screen.calls,
        Calls({"move 400 599", "left down 200 300", "wheel 120 54 62", "move 1000 500", "right up 1001 501"}));
}

TEST_F(WindowFixture, ActivationPaintAndCloseReachTheApplication) {
    Window window(1, false, "Title");
    windowing::Event minimised = MakeEvent(EventKind::Activate);
    // An activation while minimised is expected to produce no activate call.
    minimised.minimized = true;
    Send(MakeEvent(EventKind::Deactivate));
    Send(minimised);
    Send(MakeEvent(EventKind::Activate));
    Send(MakeEvent(EventKind::Paint));
    Send(MakeEvent(EventKind::Close));
    // Paint turns into a redraw request and Close into a stop.
    EXPECT_EQ(app.calls, Calls({"deactivate", "activate", "redraw", "stop"}));
}

TEST_F(WindowFixture, CloseWhileLoadingEndsTheProcessAtOnce) {
    Window window(1, false, "Title");
    // While loading, Close must exit at once with code 0 rather than stop, and it notes this in
    // the log.
    app.loading = true;
    Send(MakeEvent(EventKind::Close));
    EXPECT_EQ(app.calls, Calls({"exit 0"}));
    EXPECT_NE(dir.Read("log.htm").find("Close while loading"), std::string::npos);
}

TEST_F(WindowFixture, AltF4ClosesAsTheSystemWould) {
    Window window(1, false, "Title");
    // Alt+F4 arrives as a system key down with Alt held and must stop the game just as Close does.
    windowing::Event altF4 = MakeEvent(EventKind::SysKeyDown, VK_F4);
    altF4.alt = true;
    Send(altF4);
    EXPECT_EQ(app.calls, Calls({"stop"}));
}

TEST_F(WindowFixture, AltEnterAndMaximiseFlipTheStoredModeOnlyAndItIsInTheFileAtOnce) {
    // Counts the store's commits.
    ObjectSmartPointer<StoreCommitReceiver> commits(new StoreCommitReceiver());
    Window window(1, false, "Title");
    PermanentStorage::SetGlobalBool("isFullScreen", true);
    // Alt+Enter writes the opposite of the stored mode, here true to false.
    Send(MakeEvent(EventKind::SysKeyDown, VK_RETURN));
    EXPECT_FALSE(PermanentStorage::GetLocalBool("isFullScreen"));
    // A game that ends without its shutdown (a frozen display, a kill) keeps the new mode.
    MessageServer::DeliverPostedMessages();
    EXPECT_EQ(commits->GetCommitCount(), 1);
    const std::string stored = dir.Read("Storage.xml");
    EXPECT_NE(stored.find("name=\"isFullScreen\" type=\"bool\" value=\"false\""), std::string::npos) << stored;
    // Maximise flips the stored mode back, in both the local and the global value.
    Send(MakeEvent(EventKind::Maximize));
    EXPECT_TRUE(PermanentStorage::GetLocalBool("isFullScreen"));
    EXPECT_TRUE(PermanentStorage::GetGlobalBool("isFullScreen"));
    // Only the setting changes: the window stays windowed, makes no switch, and the screen hears
    // nothing.
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_EQ(system.LastWindow().fullScreenSwitches, 0);
    EXPECT_EQ(screen.calls, Calls({}));
}

TEST_F(WindowFixture, RaiseRequestsBringTheWindowForward) {
    Window window(1, false, "Title");
    const int before = system.LastWindow().broughtToFront;
    // A raise request is expected to bring the window to the front once more.
    Send(MakeEvent(EventKind::RaiseRequest));
    EXPECT_EQ(system.LastWindow().broughtToFront, before + 1);
}

TEST_F(WindowFixture, ThePumpHandsOverQueuedMessagesInOrder) {
    system.Queue(MakeEvent(EventKind::KeyDown, 0x1B));
    system.Queue(MakeEvent(EventKind::Quit));
    WindowMessage message;
    // Peek hands over the oldest message first, then Wait hands over the Quit.
    ASSERT_TRUE(PeekWindowMessage(&message));
    EXPECT_EQ(message.kind, EventKind::KeyDown);
    ASSERT_TRUE(WaitWindowMessage(&message));
    EXPECT_TRUE(IsQuitMessage(message));
    // Peek reports false once the queue is empty.
    EXPECT_FALSE(PeekWindowMessage(&message));
}

// ---------------------------------------------------------------- screensaver mode

class ScreensaverExitTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // Screensaver mode must be stored before the Window is built in full screen.
        PermanentStorage::SetGlobalBool("temp:ScreensaverMode", true);
        window = std::make_unique<Window>(1, true, "Title");
    }
    void TearDown() override {
        // The window goes before the fixture clears the hooks it uses.
        window.reset();
        WindowFixture::TearDown();
    }
    void MoveTo(int x, int y) { Send(MakeEvent(EventKind::MouseMove, 0, x, y)); }
    // Counts the exits taken; each exit is only recorded, so several can occur in one test.
    int Exits() const {
        int exits = 0;
        for (const std::string& call : app.calls) exits += call == "exit 0";
        return exits;
    }

    std::unique_ptr<Window> window;
};

TEST_F(ScreensaverExitTest, AnyKeyEnds) {
    Send(MakeEvent(EventKind::KeyDown, 0x41));
    Send(MakeEvent(EventKind::SysKeyDown, 0x12));
    // Every key down ends it, including a system key, and each one is counted.
    EXPECT_EQ(Exits(), 2);
    EXPECT_EQ(screen.calls, Calls({}));
}

// Travel is the sum of each move's distance from the first position. Here 10 moves of 1 make 10, a
// move 16 away makes 26, and one 4 away makes 30, which ends it.
TEST_F(ScreensaverExitTest, TravelFromTheFirstPositionAddsUpToThirty) {
    MoveTo(100, 100);                                                           // only the reference
    for (int i = 0; i < 10; ++i) MoveTo(i % 2 ? 101 : 100, i % 2 ? 100 : 101);  // 1 pixel each: sum 10
    EXPECT_EQ(Exits(), 0);
    MoveTo(116, 100);  // 26
    EXPECT_EQ(Exits(), 0);
    MoveTo(100, 104);  // 30
    EXPECT_EQ(Exits(), 1);
    EXPECT_EQ(screen.calls, Calls({}));  // no move reaches the game while the exit applies
}

// Two moves 16 away from the first position add up to 32, past the limit of 30.
TEST_F(ScreensaverExitTest, TwoMovesOfSixteenEnd) {
    MoveTo(50, 50);
    MoveTo(66, 50);
    MoveTo(50, 34);
    EXPECT_EQ(Exits(), 1);
}

TEST_F(ScreensaverExitTest, WithoutMouseMoveExitTheMouseWorks) {
    // With mouse-move exit turned off, moves never end the screensaver and both reach the screen.
    PermanentStorage::SetGlobalBool("temp:MouseMoveExit", false);
    MoveTo(0, 0);
    MoveTo(500, 500);
    EXPECT_EQ(Exits(), 0);
    EXPECT_EQ(screen.calls.size(), 2u);
}
