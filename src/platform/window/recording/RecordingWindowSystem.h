#pragma once
#include "platform/window/WindowSystem.h"

#include <deque>
#include <string>
#include <vector>

namespace windowing {

// A window device for tests: it opens nothing, remembers what the game asked of it (every call
// in order, and the state each window was left in), and hands out the events the test queued
// when the game's message pump polls. Queries (sizes, focus, the pointer) answer from the
// settings below. It must outlive the windows it made.
class RecordingWindowSystem final : public WindowSystem {
public:
    // One window the game made, as the game left it.
    struct WindowState {
        std::string title;
        bool live = true;
        bool fullScreen = false;
        int clientX = -1, clientY = -1;  // -1: never placed
        bool shown = false;
        int fullScreenSwitches = 0;  // SetFullScreen calls
        int broughtToFront = 0;
        int iconWidth = 0, iconHeight = 0;
        std::vector<unsigned char> iconPixels;  // red, green, blue, alpha; top row first
    };

    // Set up by the test:
    int desktopWidth = 1920, desktopHeight = 1080;  // 0: the desktop's size cannot be read
    std::string refusal;                            // not empty: no window can be made, for this reason
    bool cursorInClientArea = true;
    bool minimized = false;
    bool inputFocus = true;
    bool refuseFullScreen = false;  // the display cannot go full screen: the switch is refused

    // Read by the test: "CreateGameWindow Title window", "SetFullScreen on", "SetClientPosition 560 240",
    // "Show", "SetIcon 2x2", "BringToFront", "Destroy", "ShowCursor hide -1", "SetCursor Hand".
    std::vector<std::string> calls;
    std::deque<WindowState> windows;  // in the order they were made
    int cursorCount = 0;              // the display counter that ShowCursor keeps
    SystemCursor cursorShape = SystemCursor::Arrow;

    // The window made last; there must be one.
    WindowState& LastWindow() { return windows.back(); }
    int LiveWindows() const;
    int CountCalls(const std::string& prefix) const;

    // Events the game's pump takes, first in first out.
    void Queue(const Event& event) { _queue.push_back(event); }
    size_t QueuedEvents() const { return _queue.size(); }
    static Event MouseEvent(EventKind kind, int x, int y);

    bool GetDesktopSize(int* width, int* height) override;
    std::unique_ptr<NativeWindow> CreateGameWindow(
        const std::string& title, bool fullScreen, std::string* error) override;
    bool PollEvent(Event* event) override;
    // Nothing else will ever arrive: an empty queue fails the wait instead of blocking.
    bool WaitEvent(Event* event) override { return PollEvent(event); }
    int ShowCursor(bool show) override;
    void SetCursor(SystemCursor shape) override;

private:
    std::deque<Event> _queue;
};

}  // namespace windowing
