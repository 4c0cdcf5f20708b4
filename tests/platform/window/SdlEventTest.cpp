/*
 * Drives the SDL window backend and checks how SDL input becomes the game's events. Key codes go
 * through VirtualKeyFromSdl alone; the fixture makes a window, drains what its creation queued,
 * then hands hand-made SDL events to Translate and collects what PollEvent yields, so each case
 * sees only its own output. The events carry the fixture's window ID, and one case uses another ID
 * to show that such events are dropped. Other cases cover a close request looked for in SDL's
 * queue, the cursor's show counter and the title's conversion to UTF-8.
 */
#include "platform/window/CloseRequest.h"
#include "platform/window/sdl/SdlKeys.h"
#include "platform/window/sdl/SdlWindowSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

using windowing::Event;
using windowing::EventKind;

// Both Return keys give one code, while keypad digits get codes of their own, apart from the main
// row's: keypad 0 is not main 0.
TEST(SdlKeysTest, KeysBecomeWindowsVirtualKeys) {
    struct Case {
        SDL_Keycode keycode;
        SDL_Scancode scancode;
        int vk;
    };
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, 0x41},
        {SDLK_z, SDL_SCANCODE_Z, 0x5A},
        {SDLK_0, SDL_SCANCODE_0, 0x30},
        {SDLK_9, SDL_SCANCODE_9, 0x39},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0x0D},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0x0D},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0x1B},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0x08},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0x20},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0x25},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0x28},
        {SDLK_F1, SDL_SCANCODE_F1, 0x70},
        {SDLK_F12, SDL_SCANCODE_F12, 0x7B},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0x10},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0x11},
        {SDLK_LALT, SDL_SCANCODE_LALT, 0x12},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0x2E},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0x65},
        {SDLK_MINUS, SDL_SCANCODE_MINUS, 0xBD},
        {SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0xBE},
        // The time scale's keys, the function keys and the numeric keypad.
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0x13},
        {SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK, 0x91},
        {SDLK_F5, SDL_SCANCODE_F5, 0x74},
        {SDLK_F10, SDL_SCANCODE_F10, 0x79},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, 0x60},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, 0x69},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 0x6A},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0x6B},
        {SDLK_KP_COMMA, SDL_SCANCODE_KP_COMMA, 0x6C},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0x6D},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0x6E},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0x6F},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0x90},
        // A Cyrillic layout: the key's code point is no Latin letter; its place decides.
        {0x444, SDL_SCANCODE_A, 0x41},
        {0x44F, SDL_SCANCODE_Z, 0x5A},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0},
    };
    // The keycode is streamed on failure because it is what tells the layout cases from their
    // Latin twins, which share a scancode.
    for (const Case& c : cases) EXPECT_EQ(windowing::VirtualKeyFromSdl(c.keycode, c.scancode), c.vk) << c.keycode;
}

namespace {

// The SDL backend on SDL's offscreen driver, with a window, translating events the test makes.
class SdlEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // An ASSERT in SetUp ends the test, so no body runs without a ready system and a window.
        ASSERT_TRUE(system.IsReady()) << system.Error();
        std::string error;
        window = system.CreateGameWindow("test", false, &error);
        ASSERT_NE(window, nullptr) << error;
        windowId = SDL_GetWindowID(static_cast<SDL_Window*>(window->Handle()));
        Event ignored;
        // Draining the queue clears what the window's creation queued, so each Translate returns
        // only what its own SDL event produced.
        while (system.PollEvent(&ignored)) {
        }
    }

    // One SDL event may give several events (a key and its Char) or none; draining PollEvent
    // returns them in order, and an ignored event gives an empty vector.
    std::vector<Event> Translate(const SDL_Event& e) {
        system.Translate(e);
        std::vector<Event> events;
        Event event;
        while (system.PollEvent(&event)) events.push_back(event);
        return events;
    }

    // Zeroing the whole union first leaves every field the case does not set, such as repeat, at
    // zero, so the result depends only on the fields set here.
    SDL_Event Key(Uint32 type, SDL_Keycode keycode, SDL_Scancode scancode, Uint16 mod) {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = type;
        e.key.windowID = windowId;
        e.key.keysym.sym = keycode;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        return e;
    }

    // The ID is a parameter so that a test can address a window other than the fixture's.
    SDL_Event WindowEvent(Uint8 what, Uint32 id) {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = what;
        return e;
    }

    // A fixed position of (5, 6) lets the tests check that button events carry their own
    // coordinates.
    SDL_Event Button(Uint32 type, Uint8 button, Uint8 clicks) {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = type;
        e.button.windowID = windowId;
        e.button.button = button;
        e.button.clicks = clicks;
        e.button.x = 5;
        e.button.y = 6;
        return e;
    }

    // Declared before window, so the window is destroyed before the system that made it.
    windowing::SdlWindowSystem system;
    std::unique_ptr<windowing::NativeWindow> window;
    Uint32 windowId = 0;
};

// Reduces events to their kinds, so that a whole sequence is compared in one EXPECT_EQ.
std::vector<EventKind> Kinds(const std::vector<Event>& events) {
    std::vector<EventKind> kinds;
    for (const Event& event : events) kinds.push_back(event.kind);
    return kinds;
}

}  // namespace

TEST_F(SdlEventTest, KeysWithAltAreSystemKeysAndControlKeysAlsoType) {
    struct Case {
        SDL_Keycode keycode;
        SDL_Scancode scancode;
        Uint16 mod;
        std::vector<EventKind> kinds;
        int key;
    };
    // Alt makes a system key, F10 is one even without Alt, Return, Backspace and Escape also give
    // a Char, a plain letter gives none, and an unknown key gives nothing at all.
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, KMOD_NONE, {EventKind::KeyDown}, 0x41},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, {EventKind::SysKeyDown}, 0x0D},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, {EventKind::KeyDown, EventKind::Char}, 0x0D},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, {EventKind::KeyDown, EventKind::Char}, 0x08},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, {EventKind::KeyDown, EventKind::Char}, 0x1B},
        {SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, {EventKind::SysKeyDown}, 0x12},
        {SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, {EventKind::SysKeyDown}, 0x79},
        // AltGr (Ctrl+Alt) types; it is no system key.
        {SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, {EventKind::KeyDown}, 0x51},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, {}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<Event> events = Translate(Key(SDL_KEYDOWN, c.keycode, c.scancode, c.mod));
        EXPECT_EQ(Kinds(events), c.kinds) << c.keycode;
        // The Char carries the same key value as its KeyDown.
        for (const Event& event : events) EXPECT_EQ(event.key, c.key) << c.keycode;
    }
    // A release gives KeyUp alone, never a Char.
    EXPECT_EQ(
        Kinds(Translate(Key(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_NONE))), std::vector<EventKind>{EventKind::KeyUp});
}

TEST_F(SdlEventTest, TypedTextArrivesCodePointByCodePoint) {
    SDL_Event e;
    std::memset(&e, 0, sizeof(e));
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    // The stray byte is dropped without ending the decoding: the '!' after it still arrives, so
    // five characters give four codes.
    std::strcpy(e.text.text, "a\xD1\x8F\xE2\x82\xAC\xFF!");  // a, ya, euro, a stray byte, !
    std::vector<int> codes;
    for (const Event& event : Translate(e)) {
        EXPECT_EQ(event.kind, EventKind::Char);
        codes.push_back(event.key);
    }
    EXPECT_EQ(codes, (std::vector<int>{'a', 0x44F, 0x20AC, '!'}));

    // Alt with a letter types nothing; AltGr (Ctrl+Alt) does.
    std::strcpy(e.text.text, "b");
    // The modifiers are read from SDL's state when the text is translated, not from the event, so
    // they are set here and reset to none at the end, lest later tests inherit them.
    SDL_SetModState(KMOD_LALT);
    EXPECT_TRUE(Translate(e).empty());
    SDL_SetModState(SDL_Keymod(KMOD_LCTRL | KMOD_RALT));
    EXPECT_EQ(Translate(e).size(), 1u);
    SDL_SetModState(KMOD_NONE);
}

TEST_F(SdlEventTest, EverySecondQuickClickIsADoubleClick) {
    struct Case {
        Uint32 type;
        Uint8 button;
        Uint8 clicks;
        std::vector<EventKind> kinds;
    };
    // SDL's clicks counts quick presses in a row; even counts become double clicks and odd ones
    // plain downs, so a third click is a down again. Releases ignore the count, and the middle
    // button gives nothing.
    const Case cases[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, {EventKind::LeftDown}},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 2, {EventKind::LeftDouble}},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 3, {EventKind::LeftDown}},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 2, {EventKind::LeftUp}},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, {EventKind::RightDown}},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 4, {EventKind::RightDouble}},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, {EventKind::RightUp}},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Event> events = Translate(Button(c.type, c.button, c.clicks));
        EXPECT_EQ(Kinds(events), c.kinds) << int(c.button) << " " << int(c.clicks);
        // Each button message keeps where it happened: no move need come before it.
        for (const Event& event : events) EXPECT_EQ(std::make_pair(event.x, event.y), std::make_pair(5, 6));
    }
}

TEST_F(SdlEventTest, WheelNotchesAre120Units) {
    struct Case {
        int y;
        float preciseY;
        Uint32 direction;
        int delta;  // 0: no event
    };
    // A notch is 120 units and the fraction counts: preciseY 0.5 with y 0 gives 60, while y 1 with
    // preciseY 0 still gives 120; flipped turns the sign, and zero in both gives no event.
    const Case cases[] = {
        {1, 1.0f, SDL_MOUSEWHEEL_NORMAL, 120},
        {-2, -2.0f, SDL_MOUSEWHEEL_NORMAL, -240},
        {1, 1.0f, SDL_MOUSEWHEEL_FLIPPED, -120},
        {0, 0.5f, SDL_MOUSEWHEEL_NORMAL, 60},
        {1, 0.0f, SDL_MOUSEWHEEL_NORMAL, 120},
        {0, 0.0f, SDL_MOUSEWHEEL_NORMAL, 0},
    };
    for (const Case& c : cases) {
        SDL_Event e;
        std::memset(&e, 0, sizeof(e));
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.y = c.y;
        e.wheel.preciseY = c.preciseY;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 7;
        e.wheel.mouseY = 8;
        const std::vector<Event> events = Translate(e);
        if (c.delta == 0) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, EventKind::Wheel);
        EXPECT_EQ(events[0].wheelDelta, c.delta) << c.y << " " << c.preciseY;
        // The position comes from the wheel event's mouseX and mouseY, not from an earlier move.
        EXPECT_EQ(std::make_pair(events[0].x, events[0].y), std::make_pair(7, 8));
    }
}

TEST_F(SdlEventTest, WindowChangesBecomeTheGamesMessages) {
    struct Case {
        Uint8 what;
        std::vector<EventKind> kinds;
    };
    // Minimising deactivates the game just as losing focus does; a move gives nothing.
    const Case cases[] = {
        {SDL_WINDOWEVENT_CLOSE, {EventKind::Close}},
        {SDL_WINDOWEVENT_EXPOSED, {EventKind::Paint}},
        {SDL_WINDOWEVENT_FOCUS_GAINED, {EventKind::Activate}},
        {SDL_WINDOWEVENT_FOCUS_LOST, {EventKind::Deactivate}},
        {SDL_WINDOWEVENT_MINIMIZED, {EventKind::Deactivate}},
        {SDL_WINDOWEVENT_MAXIMIZED, {EventKind::Maximize}},
        {SDL_WINDOWEVENT_MOVED, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Kinds(Translate(WindowEvent(c.what, windowId))), c.kinds) << int(c.what);
    // Another window's news is not the game's.
    EXPECT_TRUE(Translate(WindowEvent(SDL_WINDOWEVENT_CLOSE, windowId + 100)).empty());
    SDL_Event quit;
    std::memset(&quit, 0, sizeof(quit));
    quit.type = SDL_QUIT;
    // SDL_QUIT names no window and becomes Quit.
    EXPECT_EQ(Kinds(Translate(quit)), std::vector<EventKind>{EventKind::Quit});
}

// While a script runs long, the window's close (or a quit) waiting in SDL's queue is looked for
// there; it stays in the queue for the game's loop, which closes the normal way.
TEST_F(SdlEventTest, AWaitingCloseIsFoundInTheQueueAndStaysThere) {
    // LookForCloseRequest notes a close or quit already waiting in SDL's queue without taking it
    // out, so the game's loop later polls the same event as usual. Other events, and other
    // windows' closes, are not counted, and the foreign close still gives nothing when polled.
    SDL_Event quit;
    std::memset(&quit, 0, sizeof(quit));
    quit.type = SDL_QUIT;
    const struct Case {
        SDL_Event waiting;
        bool found;
        std::vector<EventKind> kinds;
    } cases[] = {
        {WindowEvent(SDL_WINDOWEVENT_CLOSE, windowId), true, {EventKind::Close}},
        {quit, true, {EventKind::Quit}},
        {WindowEvent(SDL_WINDOWEVENT_EXPOSED, windowId), false, {EventKind::Paint}},
        {WindowEvent(SDL_WINDOWEVENT_CLOSE, windowId + 100), false, {}},
    };
    for (const Case& c : cases) {
        SDL_Event waiting = c.waiting;
        ASSERT_EQ(SDL_PushEvent(&waiting), 1) << SDL_GetError();
        EXPECT_EQ(windowing::LookForCloseRequest(), c.found) << waiting.type;
        EXPECT_EQ(windowing::IsCloseRequested(), c.found) << waiting.type;
        // Cleared each round, so that one case's noted request does not carry into the next.
        windowing::ClearCloseRequest();
        std::vector<Event> events;
        Event event;
        while (system.PollEvent(&event)) events.push_back(event);
        EXPECT_EQ(Kinds(events), c.kinds) << waiting.type;
    }
}

// The counter starts at 0 and each call returns its value after the change; hiding twice takes it
// to -2, and the cursor shows again only when it is back at 0, not at -1.
TEST_F(SdlEventTest, TheCursorCounterWorksLikeTheSystemOne) {
    EXPECT_EQ(system.ShowCursor(false), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(system.ShowCursor(false), -2);
    EXPECT_EQ(system.ShowCursor(true), -1);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    EXPECT_EQ(system.ShowCursor(true), 0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

// Window titles come in the game's code page; the desktop shows UTF-8.
TEST_F(SdlEventTest, TheTitleInTheGamesCodePageReachesTheDesktopAsUtf8) {
    std::string error;
    // The title is passed in the game's code page, as the game gives it.
    auto titled = system.CreateGameWindow("Corvala Dovra: \xCE\xF0\xE2\xE5\xF1\xEA", false, &error);
    ASSERT_NE(titled, nullptr) << error;
    // The same text as SDL holds it, in UTF-8; the ASCII prefix passes through unchanged.
    EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(titled->Handle())),
        "Corvala Dovra: \xD0\x9E\xD1\x80\xD0\xB2\xD0\xB5\xD1\x81\xD0\xBA");
}
