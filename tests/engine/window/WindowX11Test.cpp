// The window on a real X server (run under xvfb-run): the SDL backend, the OpenGL device and
// the window procedure together. Input is injected with SDL_PushEvent, and with xdotool where
// the X server itself should produce it.
#include "engine/window/Cursor.h"
#include "engine/window/Window.h"
#include "platform/gpu/gl33/GlGpuDevice.h"
#include "platform/window/SingleInstance.h"
#include "platform/window/sdl/SdlWindowSystem.h"
#include "engine/window/WindowTestSupport.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class WindowX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipped without a display; SetUp then returns before creating anything.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (the test runs under xvfb-run)";
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        store.Load();

        system = std::make_unique<windowing::SdlWindowSystem>();
        // The real SDL window system must have started, or its error is shown.
        ASSERT_TRUE(system->IsReady()) << system->Error();
        RenderDeviceHooks hooks;
        // The render device is made with the OpenGL device, and takes the desktop size from the
        // SDL system.
        hooks.createDevice = gpu::CreateGlGpuDevice;
        hooks.desktopSize = [this](int* w, int* h) { return system->GetDesktopSize(w, h); };
        RenderDevice::SetHooks(hooks);
        windowing::SetWindowSystem(system.get());
        SetApplicationHooks(&app);
        SetScreenDriver(&screen);
        ResetScreensaverMouseTravel();
    }

    void TearDown() override {
        // A skipped SetUp made no system, so there is nothing to undo.
        if (!system) return;
        window.reset();
        SetScreenDriver(nullptr);
        SetApplicationHooks(nullptr);
        Render::device.Release();  // the context goes while its retired window still exists
        windowing::SetWindowSystem(nullptr);
        system.reset();
        // Restores the default device hooks for the tests that follow.
        RenderDevice::SetHooks(RenderDeviceHooks());
        store.Close();
        saveFolder = _previousFolder;
        EXPECT_EQ(reports.Texts(), std::vector<std::string>());
    }

    void Open(bool fullScreen = false) {
        window = std::make_unique<Window>(1, fullScreen, "Corvala Dovra: Tessaly");
        ASSERT_NE(window->GetNativeWindow(), nullptr);
        // Handles the events of the window's appearance; the records are then cleared so tests see
        // only their own calls.
        Pump(200);
        screen.calls.clear();
        app.calls.clear();
    }

    SDL_Window* Sdl() const { return static_cast<SDL_Window*>(window->GetNativeWindow()->Handle()); }
    // Injected events carry this ID, which addresses them to the test's window.
    Uint32 Id() const { return SDL_GetWindowID(Sdl()); }

    // Hands every message that arrives within the time to the window procedure.
    void Pump(int milliseconds) {
        const Uint32 end = SDL_GetTicks() + Uint32(milliseconds);
        // Runs at least once, so even a short pump drains the queue.
        do {
            WindowMessage message;
            while (PeekWindowMessage(&message)) {
                // Kept so that Saw can tell which kinds of message arrived.
                seen.push_back(message.kind);
                WindowProc(message);
            }
            // Gives the X server and SDL time to deliver more events.
            SDL_Delay(5);
        } while (SDL_GetTicks() < end);
    }

    // Pumps until the condition holds; the deadline only keeps a broken run from hanging, so it
    // is generous enough for a sanitized build on a busy machine. True when the condition held.
    template <class Condition>
    bool PumpUntil(Condition done) {
        const Uint32 deadline = SDL_GetTicks() + 30000;
        while (!done()) {
            if (SDL_GetTicks() > deadline) return false;
            Pump(5);
        }
        return true;
    }

    // The result is not checked here; the test's following comparison shows any shortfall.
    void PumpUntilScreenCalls(size_t count) {
        PumpUntil([&] { return screen.calls.size() >= count; });
    }

    // SDL_PushEvent returns 1 when the event was queued.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    SDL_Event Blank(Uint32 type) {
        SDL_Event e;
        // Zeroes every field an injected event does not set.
        std::memset(&e, 0, sizeof(e));
        e.type = type;
        return e;
    }

    bool Saw(windowing::EventKind kind) const { return std::find(seen.begin(), seen.end(), kind) != seen.end(); }

    // Asks the shell whether xdotool is on the path.
    static bool HasXdotool() { return std::system("command -v xdotool >/dev/null 2>&1") == 0; }

    TempDir dir;
    TempStore store{dir.Path()};
    CapturedReports reports;
    std::unique_ptr<windowing::SdlWindowSystem> system;
    std::unique_ptr<Window> window;
    RecordingApplication app;
    RecordingScreen screen;
    std::vector<windowing::EventKind> seen;

private:
    std::string _previousFolder;
};

}  // namespace

TEST_F(WindowX11Test, TheWindowHasAFixed800x600ClientAreaAndDraws) {
    Open();
    int width = 0, height = 0;
    SDL_GetWindowSize(Sdl(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    // The drawable matches the client area, so the picture is not scaled.
    SDL_GL_GetDrawableSize(Sdl(), &width, &height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    const Uint32 flags = SDL_GetWindowFlags(Sdl());
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_STREQ(SDL_GetWindowTitle(Sdl()), "Corvala Dovra: Tessaly");
    ASSERT_TRUE(Render::device.HasDevice());
    EXPECT_TRUE(Render::device.IsWindowed());
    // A scene with an empty 2D pass must run on the real OpenGL device.
    Render::device.BeginScene();
    Render::device.Begin2D();
    Render::device.End2D();
    Render::device.EndScene();
}

TEST_F(WindowX11Test, InjectedInputReachesTheScreenAsTheGameExpects) {
    // Typed characters reach the screens as bytes of the settings' code page.
    PermanentStorage::SetGlobalInt("temp:codepage", 1251);
    Open();
    SDL_Event key = Blank(SDL_KEYDOWN);
    key.key.windowID = Id();
    // SDL's symbol for the A key; the game is expected to receive the negated virtual key, -65.
    key.key.keysym.sym = SDLK_a;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    Push(key);
    SDL_Event text = Blank(SDL_TEXTINPUT);
    text.text.windowID = Id();
    // The text event carries UTF-8, and the expected byte 255 is its code page 1251 byte.
    std::strcpy(text.text.text, "\xD1\x8F");
    Push(text);
    SDL_Event move = Blank(SDL_MOUSEMOTION);
    move.motion.windowID = Id();
    move.motion.x = 10;
    move.motion.y = 20;
    Push(move);
    SDL_Event click = Blank(SDL_MOUSEBUTTONDOWN);
    click.button.windowID = Id();
    click.button.button = SDL_BUTTON_LEFT;
    // Two clicks make the press a double click.
    click.button.clicks = 2;
    click.button.x = 11;
    click.button.y = 21;
    Push(click);
    SDL_Event wheel = Blank(SDL_MOUSEWHEEL);
    wheel.wheel.windowID = Id();
    // Each wheel step is 120, so -2 steps give -240.
    wheel.wheel.y = -2;
    wheel.wheel.preciseY = -2.0f;
    wheel.wheel.mouseX = 12;
    wheel.wheel.mouseY = 22;
    Push(wheel);
    PumpUntilScreenCalls(5);
    EXPECT_EQ(screen.calls,
        (std::vector<std::string>{"key -65", "key 255", "move 10 20", "left double 11 21", "wheel -240 12 22"}));
}

TEST_F(WindowX11Test, LosingTheFocusPausesAndRegainingItResumes) {
    Open();
    SDL_Event lost = Blank(SDL_WINDOWEVENT);
    lost.window.windowID = Id();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(lost);
    ASSERT_TRUE(PumpUntil([&] { return !app.calls.empty(); }));
    EXPECT_EQ(app.calls.back(), "deactivate");
    SDL_Event gained = lost;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Push(gained);
    // After the pump above, the call list is not empty when back() is read.
    PumpUntil([&] { return app.calls.back() != "deactivate"; });
    EXPECT_EQ(app.calls.back(), "activate");
}

TEST_F(WindowX11Test, TheXServersOwnMouseAndKeysArrive) {
    if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed";
    Open();
    int x = 0, y = 0;
    SDL_GetWindowPosition(Sdl(), &x, &y);
    // xdotool uses screen coordinates, so the window's position is added to the intended client
    // point (100, 50).
    const std::string command =
        "xdotool mousemove " + std::to_string(x + 100) + " " + std::to_string(y + 50) + " click 1 key b";
    ASSERT_EQ(std::system(command.c_str()), 0);
    PumpUntil([&] { return std::find(screen.calls.begin(), screen.calls.end(), "key 98") != screen.calls.end(); });
    const std::vector<std::string> expected = {
        "move 100 50", "left down 100 50", "left up 100 50", "key -66", "key 98"};
    std::vector<std::string> got;
    for (const std::string& call : screen.calls)
        if (got.empty() || call != got.back()) got.push_back(call);  // the X server may repeat a move
    EXPECT_EQ(got, expected);

    EXPECT_TRUE(window->IsCursorInClientArea());
    // 805 is past the 800-pixel-wide client area.
    const std::string away = "xdotool mousemove " + std::to_string(x + 805) + " " + std::to_string(y + 50);
    ASSERT_EQ(std::system(away.c_str()), 0);
    EXPECT_TRUE(PumpUntil([&] { return !window->IsCursorInClientArea(); }));
}

// The pointer jumps and clicks, and the game never hears of a move (as from a touch screen):
// the buttons and the wheel alone must say where they happened.
TEST_F(WindowX11Test, AClickAfterAPointerWarpKeepsItsOwnPosition) {
    if (!HasXdotool()) GTEST_SKIP() << "xdotool is not installed";
    Open();
    struct MovesIgnored {
        // Motion events are dropped while this object lives; its destructor turns them back on
        // even when an assertion ends the test early.
        MovesIgnored() { SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE); }
        ~MovesIgnored() { SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE); }
    } movesIgnored;
    int x = 0, y = 0;
    SDL_GetWindowPosition(Sdl(), &x, &y);
    const std::string command =
        "xdotool mousemove " + std::to_string(x + 300) + " " + std::to_string(y + 200) + " click 1 click 4";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_TRUE(PumpUntil([&] { return screen.calls.size() >= 3; })) << ::testing::PrintToString(screen.calls);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"left down 300 200", "left up 300 200", "wheel 120 300 200"}));
}

TEST_F(WindowX11Test, TheSystemCursorFollowsTheCounter) {
    Open();
    Cursor cursor;  // its pictures are missing here: reported, and drawn as nothing
    // The missing cursor pictures are reported on construction, and that report is cleared so
    // TearDown does not fail.
    reports.Clear();
    cursor.HideSystemCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    cursor.ShowSystemCursor();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    cursor.SetState(CursorState::Active);
    cursor.SetSystemCursor(true);
    // The Active state with the system cursor requested must leave the system cursor shown.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowX11Test, FullScreenCoversTheDesktopAndWindowedComesBack) {
    Open();
    int desktopWidth = 0, desktopHeight = 0;
    ASSERT_TRUE(system->GetDesktopSize(&desktopWidth, &desktopHeight));
    window->SwitchToFullscreen();
    int width = 0, height = 0;
    // The new size arrives asynchronously, so the test pumps until it is reached or the deadline
    // passes.
    PumpUntil([&] {
        SDL_GetWindowSize(Sdl(), &width, &height);
        return width == desktopWidth && height == desktopHeight;
    });
    // Full screen uses the desktop's own mode rather than a mode change.
    EXPECT_TRUE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_FALSE(Render::device.IsWindowed());
    EXPECT_EQ(width, desktopWidth);
    EXPECT_EQ(height, desktopHeight);

    window->SwitchToWindowed();
    PumpUntil([&] {
        SDL_GetWindowSize(Sdl(), &width, &height);
        return width == 800 && height == 600;
    });
    EXPECT_FALSE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    EXPECT_TRUE(Render::device.IsWindowed());
}

TEST_F(WindowX11Test, ScreensaverModeEndsOnMouseTravel) {
    PermanentStorage::SetGlobalBool("temp:ScreensaverMode", true);
    Open(true);
    // The X server's own moves (the window appearing under the pointer) count as well, so only
    // the outcome is certain: the process ends and the game never sees a move.
    for (int i = 0; i < 3; ++i) {
        SDL_Event move = Blank(SDL_MOUSEMOTION);
        move.motion.windowID = Id();
        // The moves are 16 pixels apart, enough travel to end the screensaver.
        move.motion.x = 100 + 16 * i;
        move.motion.y = 100;
        Push(move);
    }
    ASSERT_TRUE(PumpUntil([&] { return !app.calls.empty(); }));
    Pump(50);  // the moves after the one that ended it must not reach the game either
    // Any call that did reach the application must be an exit.
    for (const std::string& call : app.calls) EXPECT_EQ(call, "exit 0");
    EXPECT_TRUE(screen.calls.empty());
}

TEST_F(WindowX11Test, ALaterStartWakesThePausedGameAndRaisesItsWindow) {
    // The first instance takes the lock; the SDL system is given it so that a raise request can
    // wake its wait.
    windowing::SingleInstance instance("Corvala_Dovra-x11-test", dir.Path());
    ASSERT_TRUE(instance.Acquire());
    system->SetSingleInstance(&instance);
    Open();
    // Minimised, like a paused game; the messages seen so far are discarded.
    SDL_MinimizeWindow(Sdl());
    Pump(100);
    seen.clear();

    const pid_t child = fork();
    if (child == 0) {
        windowing::SingleInstance second("Corvala_Dovra-x11-test", dir.Path());
        // The child cannot take the lock and asks the first instance to raise its window; it exits
        // with 0 only if both happen that way.
        _exit(!second.Acquire() && second.AskFirstToRaise() ? 0 : 1);
    }
    // The paused loop's wait: it must wake for the request although no X event comes.
    WindowMessage message;
    bool raised = false;
    // Bounded, so a request that never arrives ends the loop instead of waiting forever.
    for (int i = 0; i < 50 && !raised; ++i) {
        ASSERT_TRUE(WaitWindowMessage(&message));
        WindowProc(message);
        raised = message.kind == windowing::EventKind::RaiseRequest;
    }
    int status = 0;
    // Collects the child's exit status.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(raised);
    // Handling the raise request must restore the window from minimised.
    EXPECT_TRUE(PumpUntil([&] { return !window->GetNativeWindow()->IsMinimized(); }));
    // Detached before the instance is destroyed at the end of the test.
    system->SetSingleInstance(nullptr);
}
