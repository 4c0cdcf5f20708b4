#pragma once
#include "platform/window/WindowSystem.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;
struct SDL_SysWMmsg;

namespace windowing {

class SingleInstance;

// The window device on SDL2. The game window carries the OpenGL flag (the drawing device makes
// its 3.3 core context on it); full screen is desktop full screen, so the display keeps its mode
// and the render device fits the 4:3 picture with side bars. Text input is on for the window's
// life, so typed characters arrive as Char events after their key. While the system lives, a
// hang-up (SIGHUP) ends the game like a termination: through its clean shutdown and save.
//
// Given a host's window (hostWindow, an X window id; a screensaver host's), the game window is
// that window: the system runs on X11 whatever the environment asks for, and the window keeps
// whatever the host made of it: no mode, place, icon, grab, cursor or raising of the game's. Its
// size is the host's and follows the host's changes (Resize events); the drawing device fits the
// picture into it with bars.
class SdlWindowSystem final : public WindowSystem {
public:
    explicit SdlWindowSystem(unsigned long hostWindow = 0);
    ~SdlWindowSystem() override;
    SdlWindowSystem(const SdlWindowSystem&) = delete;
    SdlWindowSystem& operator=(const SdlWindowSystem&) = delete;

    // False when SDL's video could not start; Error() says why.
    bool IsReady() const { return _videoStarted; }
    const std::string& Error() const { return _error; }

    // Raise requests of later starts arrive as RaiseRequest events; nullptr stops that.
    void SetSingleInstance(SingleInstance* instance) { _instance = instance; }

    bool GetDesktopSize(int* width, int* height) override;
    std::unique_ptr<NativeWindow> CreateGameWindow(
        const std::string& title, bool fullScreen, std::string* error) override;
    bool PollEvent(Event* event) override;
    bool WaitEvent(Event* event) override;
    bool WaitEventFor(Event* event, double seconds) override;
    int ShowCursor(bool show) override;
    void SetCursor(SystemCursor shape) override;

    // Turns one SDL event into the game's events (none, one or two) at the end of the queue.
    void Translate(const SDL_Event& sdlEvent);

    // A game window's last act: it is hidden and kept until the system goes, because the
    // drawing context made on it may be released only after the window (the frame loop drops
    // the window before the render device lets its device go).
    void Retire(SDL_Window* window);

private:
    // A size notice of the X server for the game window: the granted size follows it, and a
    // change becomes a Resize event.
    void FollowServerSize(const SDL_SysWMmsg& message);
    bool TakeQueued(Event* event);
    // The X connection of a new game window: its breaking leaves the game running (DisplayLoss.h),
    // and a host's window and the game's window inside it are watched for their going.
    void TakeConnection(SDL_Window* window, bool hosted);
    // The display's loss (a quit: the normal shutdown) or the host's window gone, each told once.
    bool TakeEnd(Event* event);
    // SDL's wait for its next event, up to milliseconds (-1: no limit); on X11 a poll of the
    // connection itself. SDL's own wait is woken through a second connection of SDL's, whose
    // breaking (a signal while the X server goes) would end the program from inside Xlib.
    int WaitSdlEvent(SDL_Event* event, int milliseconds);
    void Push(const Event& event) { _queue.push_back(event); }

    unsigned long _hostWindow = 0;
    int _connection = -1;  // the X connection's socket; -1 on other drivers
    bool _lossTold = false;
    bool _goneTold = false;
    bool _videoStarted = false;
    std::string _error;
    SingleInstance* _instance = nullptr;
    unsigned _windowId = 0;
    std::deque<Event> _queue;
    std::vector<SDL_Window*> _retired;
    SDL_Cursor* _cursors[4] = {nullptr, nullptr, nullptr, nullptr};
    int _cursorCount = 0;
    int _cursorVisible = -1;  // what SDL was last told (SDL_ENABLE or SDL_DISABLE); -1: nothing yet
};

}  // namespace windowing
