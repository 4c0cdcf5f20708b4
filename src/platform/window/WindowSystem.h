#pragma once
#include <memory>
#include <string>

// The window device: one game window, its input as a stream of plain events, the system mouse
// cursor and the desktop's size. Backends sit beside this header (sdl/); nothing here names a
// type of theirs, so the engine builds against the interface alone.
namespace windowing {

// What one fetched event is. Positions are pixels of the window's client area, top-left origin.
enum class EventKind {
    Close,    // the user asked to close the window
    Quit,     // the process was asked to end (a signal, the session)
    KeyDown,  // key: a Windows virtual-key code
    KeyUp,
    SysKeyDown,  // a key going down while Alt is held, Alt itself and F10
    Char,        // key: a typed character's code point (also 8, 9, 13, 27 for their keys)
    MouseMove,   // x, y
    LeftDown,    // x, y: every button and the wheel carry where they happened
    LeftUp,
    LeftDouble,  // the second press of a double click takes the place of a down
    RightDown,
    RightUp,
    RightDouble,
    Wheel,     // wheelDelta: 120 a notch, positive away from the user
    Activate,  // minimized: the window is still minimised
    Deactivate,
    Maximize,      // the user asked to maximise; the window keeps its size
    Paint,         // the window's contents were lost and must be drawn again
    RaiseRequest,  // another start of the game asked this one to come forward
    Resize,        // the client area's size changed (GetClientSize has the new one)
    WindowGone,    // the window's owner (a screensaver host) destroyed it: nothing more can be shown
};

struct Event {
    EventKind kind = EventKind::Paint;
    int key = 0;
    int x = 0;
    int y = 0;
    int wheelDelta = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool minimized = false;
};

// The system cursor's shapes the game uses.
enum class SystemCursor { Arrow, Hand, No, IBeam };

// The one game window. It always carries an OpenGL-capable surface: the drawing device makes
// its context on Handle().
class NativeWindow {
public:
    virtual ~NativeWindow() = default;

    // What the drawing device's factory takes.
    virtual void* Handle() const = 0;
    // Desktop full screen (the window covers the display, which keeps its mode) or a framed,
    // fixed-size window whose client area is 800 x 600. False when the window system refused the
    // change: the window keeps its mode.
    virtual bool SetFullScreen(bool fullScreen) = 0;
    // The client area's top-left corner on the desktop; only meaningful in a window.
    virtual void SetClientPosition(int x, int y) = 0;
    virtual void Show() = 0;
    // The picture the desktop shows for the window (title bar, task list): width x height pixels
    // of 4 bytes each, red, green, blue, alpha, top row first. Only read during the call.
    virtual void SetIcon(int width, int height, const unsigned char* rgba) = 0;
    // The title in the game's Windows code page (as at creation); a host's window keeps its own.
    virtual void SetTitle(const std::string& title) = 0;
    // Restores a minimised window, raises it and gives it the keyboard.
    virtual void BringToFront() = 0;
    // The client area's size in window pixels, as the window system granted it: after a change
    // of mode that may not be the size asked for.
    virtual void GetClientSize(int* width, int* height) const = 0;
    virtual bool IsCursorInClientArea() const = 0;
    virtual bool IsMinimized() const = 0;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // The display's current mode; false when it cannot be read.
    virtual bool GetDesktopSize(int* width, int* height) = 0;
    // nullptr, with the reason in error, when no window can be made.
    virtual std::unique_ptr<NativeWindow> CreateGameWindow(
        const std::string& title, bool fullScreen, std::string* error) = 0;
    // Takes the next event without waiting; false when none is queued.
    virtual bool PollEvent(Event* event) = 0;
    // Waits until an event arrives; false only when waiting failed.
    virtual bool WaitEvent(Event* event) = 0;
    // As WaitEvent, for at most the given seconds: false when none came by then. A system that
    // cannot wait with a limit only polls.
    virtual bool WaitEventFor(Event* event, double seconds) {
        (void)seconds;
        return PollEvent(event);
    }

    // The system cursor's display counter, kept as the Windows one is: each call adds one
    // (show) or takes one off (hide), and the cursor is visible while the count is at least 0.
    // Returns the count after the change.
    virtual int ShowCursor(bool show) = 0;
    virtual void SetCursor(SystemCursor shape) = 0;
};

// The backend the game runs on; installed by the program at start. nullptr uninstalls.
void SetWindowSystem(WindowSystem* system);
WindowSystem* GetWindowSystem();

}  // namespace windowing
