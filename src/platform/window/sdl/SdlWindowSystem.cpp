#include "platform/window/sdl/SdlWindowSystem.h"

#include "platform/window/CloseRequest.h"
#include "platform/window/DisplayLoss.h"
#include "platform/window/SingleInstance.h"
#include "platform/system/LoadedLibraries.h"
#include "platform/thread/WaitingOn.h"
#include "platform/window/sdl/SdlGrantedSize.h"
#include "platform/window/sdl/SdlHostWindow.h"
#include "platform/window/sdl/SdlKeys.h"
#include "platform/window/sdl/SdlXFailures.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <poll.h>

namespace windowing {

namespace {

constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;
// How long a wait sleeps before it looks for raise requests again.
constexpr int kRaisePollMs = 200;

// The window's X server side, when SDL runs on X11.
bool GetX11Window(SDL_Window* window, Display** display, ::Window* x11Window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    *display = info.info.x11.display;
    *x11Window = info.info.x11.window;
    return true;
}

// Asks the X server for the window's size; false on other video drivers.
bool ReadServerSize(SDL_Window* window, GrantedSize* size) {
    Display* display = nullptr;
    ::Window x11Window = 0;
    if (!GetX11Window(window, &display, &x11Window)) return false;
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, x11Window, &root, &x, &y, &width, &height, &border, &depth)) return false;
    size->width = int(width);
    size->height = int(height);
    return true;
}

// hosted: the window is a host's, which the game only draws into.
class SdlGameWindow final : public NativeWindow {
public:
    SdlGameWindow(SdlWindowSystem& system, SDL_Window* window, bool hosted)
        : _system(system), _window(window), _hosted(hosted) {
        _granted.fitWithBars = hosted;
        SDL_SetWindowData(_window, kGrantedSizeKey, &_granted);
        ReadServerSize(_window, &_granted);
    }
    ~SdlGameWindow() override {
        SDL_SetWindowData(_window, kGrantedSizeKey, nullptr);
        _system.Retire(_window);
    }

    void* Handle() const override { return _window; }

    bool SetFullScreen(bool fullScreen) override {
        if (_hosted || IsDisplayLost()) return true;  // a host's window keeps the size its host gives it
        bool accepted = true;
        if (fullScreen) {
            accepted = SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        } else {
            accepted = SDL_SetWindowFullscreen(_window, 0) == 0;
            if (accepted) SDL_SetWindowSize(_window, kClientWidth, kClientHeight);
        }
        // What the server did with the request so far; a window manager that acts later sends
        // a size notice, which the system follows.
        ReadServerSize(_window, &_granted);
        return accepted;
    }

    void SetClientPosition(int x, int y) override {
        if (!_hosted && !IsDisplayLost()) SDL_SetWindowPosition(_window, x, y);
    }

    void Show() override {
        if (_hosted || IsDisplayLost()) return;
        SDL_ShowWindow(_window);
        SDL_RaiseWindow(_window);
    }

    void SetTitle(const std::string& title) override {
        if (_hosted || IsDisplayLost()) return;
        char* utf8 = SDL_iconv_string("UTF-8", "CP1251", title.c_str(), title.size() + 1);
        SDL_SetWindowTitle(_window, utf8 ? utf8 : title.c_str());
        SDL_free(utf8);
    }
    void SetIcon(int width, int height, const unsigned char* rgba) override {
        if (_hosted || IsDisplayLost()) return;
        // SDL copies the pixels into the window's icon; the surface only lends them.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<unsigned char*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        SDL_SetWindowIcon(_window, surface);
        SDL_FreeSurface(surface);
    }

    void BringToFront() override {
        if (_hosted || IsDisplayLost()) return;
        if (IsMinimized()) SDL_RestoreWindow(_window);
        SDL_ShowWindow(_window);
        SDL_RaiseWindow(_window);
    }

    void GetClientSize(int* width, int* height) const override {
        if (_granted.width > 0 && _granted.height > 0) {
            *width = _granted.width;
            *height = _granted.height;
            return;
        }
        SDL_GetWindowSize(_window, width, height);
    }

    // SDL follows the pointer's entering and leaving as the events are pumped; its global
    // position may be a cached one on X11.
    bool IsCursorInClientArea() const override {
        if (SDL_GetMouseFocus() != _window) return false;
        int mouseX = 0, mouseY = 0, width = 0, height = 0;
        SDL_GetMouseState(&mouseX, &mouseY);
        GetClientSize(&width, &height);
        return mouseX >= 0 && mouseX < width && mouseY >= 0 && mouseY < height;
    }

    bool IsMinimized() const override { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0; }

private:
    SdlWindowSystem& _system;
    SDL_Window* _window;
    bool _hosted;
    GrantedSize _granted;  // zero where the server cannot be asked: SDL's figure holds then
};

// The code points of a UTF-8 text; broken sequences are skipped.
template <typename Visit>
void ForEachCodePoint(const char* text, Visit visit) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        int length = 0;
        unsigned codePoint = 0;
        if (*p < 0x80) {
            codePoint = *p;
            length = 1;
        } else if ((*p & 0xE0) == 0xC0) {
            codePoint = *p & 0x1F;
            length = 2;
        } else if ((*p & 0xF0) == 0xE0) {
            codePoint = *p & 0x0F;
            length = 3;
        } else if ((*p & 0xF8) == 0xF0) {
            codePoint = *p & 0x07;
            length = 4;
        } else {
            ++p;
            continue;
        }
        int i = 1;
        for (; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) break;
            codePoint = (codePoint << 6) | (p[i] & 0x3F);
        }
        if (i < length) {
            p += i;
            continue;
        }
        visit(static_cast<int>(codePoint));
        p += length;
    }
}

// The game window's id, while a window system lives: what the close look below looks for.
const unsigned* lookedAtWindow = nullptr;

// A quit (a termination, the session's end) or the game window's close waiting in SDL's queue;
// the events stay there for the game's loop.
bool CloseWaitsInQueue() {
    if (lookedAtWindow == nullptr) return false;
    SDL_PumpEvents();
    SDL_Event events[64];
    if (SDL_PeepEvents(events, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
    const unsigned window = *lookedAtWindow;
    if (window == 0) return false;
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < count; ++i) {
        const SDL_WindowEvent& event = events[i].window;
        if (event.event == SDL_WINDOWEVENT_CLOSE && (event.windowID == window || event.windowID == 0)) return true;
    }
    return false;
}

void ReadModifiers(Event* event) {
    const SDL_Keymod mod = SDL_GetModState();
    event->shift = (mod & KMOD_SHIFT) != 0;
    event->control = (mod & KMOD_CTRL) != 0;
    event->alt = (mod & KMOD_ALT) != 0;
}

}  // namespace

SdlWindowSystem::SdlWindowSystem(unsigned long hostWindow) : _hostWindow(hostWindow) {
    // The game decides what closing means; SDL must not turn the window's close into a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (_hostWindow != 0 && !PrepareHostVideo(true, &_error)) return;
    // Only a display the player can see: where neither answers, SDL would fall back to a headless
    // driver and the game would run unseen. A caller's SDL_VIDEODRIVER still goes first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = SDL_getenv("DISPLAY");
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        _error = _hostWindow == 0 && SDL_getenv("SDL_VIDEODRIVER") == nullptr
                     ? std::string("no display answers (DISPLAY \"") + (display ? display : "") +
                           "\", WAYLAND_DISPLAY \"" + (wayland ? wayland : "") + "\"; SDL: " + SDL_GetError() + ")"
                     : std::string("SDL video: ") + SDL_GetError();
        return;
    }
    _videoStarted = true;
    // The X libraries SDL opened stay until exit, with what they keep (see the header).
    platform::KeepLoadedLibrariesUntilExit();
    // The X server's own size notices: SDL passes on only the sizes that differ from the one it
    // asked for, which it takes as granted at once.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && SDL_strcmp(driver, "x11") == 0) {
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        GuardXConnections();
    }
    // SDL queues a quit for a termination or an interrupt; a script that never returns would
    // keep the game from ever reading it, so the request is noted where the script's watchdog
    // sees it too. A closed terminal's hang-up, which would end the process where it stands, is
    // taken as a termination: the game's clean shutdown with its save.
    WatchCloseSignals();
    // The window's close, likewise, is looked for in the queue while a script runs long.
    lookedAtWindow = &_windowId;
    SetWindowCloseLook(&CloseWaitsInQueue);
}

SdlWindowSystem::~SdlWindowSystem() {
    // SDL gives the termination back to the system when it goes; the hang-up follows it.
    UnwatchCloseSignals();
    if (lookedAtWindow == &_windowId) {
        SetWindowCloseLook(nullptr);
        lookedAtWindow = nullptr;
    }
    // Through a connection that broke nothing is let go: the process ends soon, taking it all along.
    if (IsDisplayLost()) return;
    for (SDL_Cursor*& cursor : _cursors)
        if (cursor) SDL_FreeCursor(cursor);
    for (SDL_Window* window : _retired) SDL_DestroyWindow(window);
    if (_videoStarted) {
        SDL_StopTextInput();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlWindowSystem::Retire(SDL_Window* window) {
    // A host's window is the host's to show or hide.
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_FOREIGN) && !IsDisplayLost()) SDL_HideWindow(window);
    if (SDL_GetWindowID(window) == _windowId) _windowId = 0;
    _retired.push_back(window);
}

bool SdlWindowSystem::GetDesktopSize(int* width, int* height) {
    if (!_videoStarted) return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    *width = mode.w;
    *height = mode.h;
    return true;
}

std::unique_ptr<NativeWindow> SdlWindowSystem::CreateGameWindow(
    const std::string& title, bool fullScreen, std::string* error) {
    if (!_videoStarted) {
        if (error) *error = _error;
        return nullptr;
    }
    if (_hostWindow != 0) {
        std::string reason;
        SDL_Window* window = WrapHostWindow(_hostWindow, &reason, true);
        if (!window) {
            if (error) *error = "the host's window: " + reason;
            return nullptr;
        }
        _windowId = SDL_GetWindowID(window);
        platform::KeepLoadedLibrariesUntilExit();
        TakeConnection(window, true);
        return std::make_unique<SdlGameWindow>(*this, window, true);
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The game's titles are in its Windows code page (1251, a Russian one among them); SDL wants
    // UTF-8, and would show the raw bytes as garbage.
    char* utf8Title = SDL_iconv_string("UTF-8", "CP1251", title.c_str(), title.size() + 1);
    SDL_Window* window = SDL_CreateWindow(utf8Title ? utf8Title : title.c_str(), SDL_WINDOWPOS_CENTERED,
        SDL_WINDOWPOS_CENTERED, kClientWidth, kClientHeight, flags);
    SDL_free(utf8Title);
    if (!window) {
        if (error) *error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    _windowId = SDL_GetWindowID(window);
    // An OpenGL window loads the driver (see the header).
    platform::KeepLoadedLibrariesUntilExit();
    TakeConnection(window, false);
    SDL_StartTextInput();
    return std::make_unique<SdlGameWindow>(*this, window, false);
}

void SdlWindowSystem::TakeConnection(SDL_Window* window, bool hosted) {
    Display* display = nullptr;
    ::Window x11Window = 0;
    if (!GetX11Window(window, &display, &x11Window)) return;
    GuardXConnection(display);
    _connection = ConnectionNumber(display);
    if (!hosted) return;
    WatchHostWindow(_hostWindow);
    WatchHostWindow(x11Window);
}

bool SdlWindowSystem::TakeEnd(Event* event) {
    if (IsDisplayLost() && !_lossTold) {
        _lossTold = true;
        // Long work (a script call) gives way too.
        NoteCloseRequest();
        *event = Event();
        event->kind = EventKind::Quit;
        return true;
    }
    if (IsWatchedWindowGone() && !_goneTold) {
        _goneTold = true;
        *event = Event();
        event->kind = EventKind::WindowGone;
        return true;
    }
    return false;
}

int SdlWindowSystem::WaitSdlEvent(SDL_Event* event, int milliseconds) {
    if (IsDisplayLost()) return 0;
    if (_connection < 0) return milliseconds < 0 ? SDL_WaitEvent(event) : SDL_WaitEventTimeout(event, milliseconds);
    // Whatever Xlib has read already comes first: the poll below sees only what the server sends
    // next.
    if (SDL_PollEvent(event)) return 1;
    pollfd connection{_connection, POLLIN, 0};
    poll(&connection, 1, milliseconds);
    return IsDisplayLost() ? 0 : SDL_PollEvent(event);
}

bool SdlWindowSystem::TakeQueued(Event* event) {
    if (_queue.empty()) return false;
    *event = _queue.front();
    _queue.pop_front();
    return true;
}

bool SdlWindowSystem::PollEvent(Event* event) {
    // A display that stops answering holds the game here (or in the frame's show).
    const platform::WaitingOn display(platform::Waiting::Display);
    if (TakeQueued(event) || TakeEnd(event)) return true;
    if (IsDisplayLost()) return false;
    if (_instance && _instance->TakeRaiseRequest()) {
        *event = Event();
        event->kind = EventKind::RaiseRequest;
        return true;
    }
    if (!_videoStarted) return false;
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent)) {
        Translate(sdlEvent);
        if (TakeQueued(event)) return true;
    }
    return TakeEnd(event);
}

bool SdlWindowSystem::WaitEvent(Event* event) {
    const platform::WaitingOn display(platform::Waiting::Display);
    for (;;) {
        if (PollEvent(event)) return true;
        if (!_videoStarted || IsDisplayLost()) return false;
        SDL_Event sdlEvent;
        // With a lock to answer, the wait wakes now and then to look for raise requests.
        const int got = WaitSdlEvent(&sdlEvent, _instance ? kRaisePollMs : -1);
        if (got) {
            Translate(sdlEvent);
        } else if (!_instance && _connection < 0) {
            return false;
        }
    }
}

bool SdlWindowSystem::WaitEventFor(Event* event, double seconds) {
    const platform::WaitingOn display(platform::Waiting::Display);
    const Uint32 end = SDL_GetTicks() + Uint32(seconds * 1000);
    for (;;) {
        if (PollEvent(event)) return true;
        if (!_videoStarted || IsDisplayLost()) return false;
        const int left = int(end - SDL_GetTicks());
        if (left <= 0) return false;
        // With a lock to answer, the wait wakes now and then to look for raise requests.
        SDL_Event sdlEvent;
        if (WaitSdlEvent(&sdlEvent, _instance ? std::min(left, kRaisePollMs) : left)) Translate(sdlEvent);
    }
}

void SdlWindowSystem::FollowServerSize(const SDL_SysWMmsg& message) {
    if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != ConfigureNotify || _windowId == 0) return;
    SDL_Window* window = SDL_GetWindowFromID(_windowId);
    auto* granted = window ? static_cast<GrantedSize*>(SDL_GetWindowData(window, kGrantedSizeKey)) : nullptr;
    Display* display = nullptr;
    ::Window x11Window = 0;
    if (!granted || !GetX11Window(window, &display, &x11Window)) return;
    const XConfigureEvent& configure = message.msg.x11.event.xconfigure;
    FollowHostParent(window, configure.window, configure.width, configure.height);
    if (configure.window != x11Window) return;
    if (configure.width == granted->width && configure.height == granted->height) return;
    granted->width = configure.width;
    granted->height = configure.height;
    Event out;
    out.kind = EventKind::Resize;
    Push(out);
}

void SdlWindowSystem::Translate(const SDL_Event& e) {
    Event out;
    switch (e.type) {
        case SDL_SYSWMEVENT:
            if (!e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
            if (e.syswm.msg->msg.x11.event.type == DestroyNotify)
                NoteWindowDestroyed(e.syswm.msg->msg.x11.event.xdestroywindow.window);
            FollowServerSize(*e.syswm.msg);
            return;
        case SDL_QUIT:
            out.kind = EventKind::Quit;
            Push(out);
            return;
        case SDL_WINDOWEVENT:
            if (_windowId == 0 || (e.window.windowID != _windowId && e.window.windowID != 0)) return;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    out.kind = EventKind::Close;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    out.kind = EventKind::Paint;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: {
                    SDL_Window* window = SDL_GetWindowFromID(_windowId);
                    out.kind = EventKind::Activate;
                    out.minimized = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
                    break;
                }
                // A minimised window has lost the keyboard, whatever the window manager says about focus.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.kind = EventKind::Deactivate;
                    break;
                case SDL_WINDOWEVENT_MAXIMIZED: {
                    // The window keeps its fixed size; maximising only asks for the other mode.
                    if (SDL_Window* window = SDL_GetWindowFromID(_windowId)) SDL_RestoreWindow(window);
                    out.kind = EventKind::Maximize;
                    break;
                }
                default:
                    return;
            }
            Push(out);
            return;
        case SDL_KEYDOWN: {
            const int vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            if (vk == 0) return;
            const Uint16 mod = e.key.keysym.mod;
            // Alt alone counts, not AltGr (Ctrl+Alt), which types characters.
            const bool alt = (mod & KMOD_ALT) != 0 && (mod & KMOD_CTRL) == 0;
            out.key = vk;
            out.shift = (mod & KMOD_SHIFT) != 0;
            out.control = (mod & KMOD_CTRL) != 0;
            out.alt = (mod & KMOD_ALT) != 0;
            out.kind = (alt || vk == 0x12 || vk == 0x79) ? EventKind::SysKeyDown : EventKind::KeyDown;
            Push(out);
            // Keys that type a control character without producing text input.
            if (out.kind == EventKind::KeyDown && (vk == 0x08 || vk == 0x09 || vk == 0x0D || vk == 0x1B)) {
                Event character = out;
                character.kind = EventKind::Char;
                Push(character);
            }
            return;
        }
        case SDL_KEYUP: {
            const int vk = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode);
            if (vk == 0) return;
            out.kind = EventKind::KeyUp;
            out.key = vk;
            Push(out);
            return;
        }
        case SDL_TEXTINPUT: {
            // Alt with a letter is a system key, not typing (AltGr, which is Ctrl+Alt, types).
            const SDL_Keymod mod = SDL_GetModState();
            if ((mod & KMOD_ALT) != 0 && (mod & KMOD_CTRL) == 0) return;
            ForEachCodePoint(e.text.text, [this](int codePoint) {
                Event character;
                character.kind = EventKind::Char;
                character.key = codePoint;
                Push(character);
            });
            return;
        }
        case SDL_MOUSEMOTION:
            out.kind = EventKind::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            Push(out);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Every second press of a run of quick clicks is a double click, as on Windows.
            const bool isDouble = down && e.button.clicks >= 2 && e.button.clicks % 2 == 0;
            if (e.button.button == SDL_BUTTON_LEFT)
                out.kind = !down ? EventKind::LeftUp : isDouble ? EventKind::LeftDouble : EventKind::LeftDown;
            else if (e.button.button == SDL_BUTTON_RIGHT)
                out.kind = !down ? EventKind::RightUp : isDouble ? EventKind::RightDouble : EventKind::RightDown;
            else
                return;
            out.x = e.button.x;
            out.y = e.button.y;
            Push(out);
            return;
        }
        case SDL_MOUSEWHEEL: {
            float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : float(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            const int delta = int(std::lround(notches * 120.0f));
            if (delta == 0) return;
            out.kind = EventKind::Wheel;
            out.wheelDelta = delta;
            out.x = e.wheel.mouseX;
            out.y = e.wheel.mouseY;
            ReadModifiers(&out);
            Push(out);
            return;
        }
        default:
            return;
    }
}

int SdlWindowSystem::ShowCursor(bool show) {
    _cursorCount += show ? 1 : -1;
    // The frame loop settles the counter every frame; SDL talks to the display server on each
    // call, so only a change of visibility is passed on.
    const int visible = _cursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE;
    // A host's window keeps the host's cursor (a screensaver host hides it itself).
    if (_videoStarted && _hostWindow == 0 && visible != _cursorVisible && !IsDisplayLost()) {
        SDL_ShowCursor(visible);
        _cursorVisible = visible;
    }
    return _cursorCount;
}

void SdlWindowSystem::SetCursor(SystemCursor shape) {
    if (!_videoStarted || _hostWindow != 0 || IsDisplayLost()) return;
    const int index = static_cast<int>(shape);
    if (index < 0 || index >= 4) return;
    if (!_cursors[index]) {
        static const SDL_SystemCursor kShapes[4] = {
            SDL_SYSTEM_CURSOR_ARROW, SDL_SYSTEM_CURSOR_HAND, SDL_SYSTEM_CURSOR_NO, SDL_SYSTEM_CURSOR_IBEAM};
        _cursors[index] = SDL_CreateSystemCursor(kShapes[index]);
    }
    // Set every frame the system cursor shows: only a new shape goes to the display server.
    if (_cursors[index] && _cursors[index] != SDL_GetCursor()) SDL_SetCursor(_cursors[index]);
}

}  // namespace windowing
