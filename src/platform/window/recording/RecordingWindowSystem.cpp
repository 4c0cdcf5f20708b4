/*
 * Implements the test window device: each request becomes a text line in calls, and each window
 * keeps its state in the system's windows deque under a fixed index. Records are never removed
 * here, so a window's index stays valid, but the system must outlive its windows. Events come from
 * a queue the test fills. Creation, the desktop size and full-screen changes can be refused
 * through public settings.
 */
#include "platform/window/recording/RecordingWindowSystem.h"

#include <algorithm>

namespace windowing {

namespace {

// The client size reported in a window, and also in full screen when the desktop size is unset.
constexpr int kClientWidth = 800;
constexpr int kClientHeight = 600;

const char* ShapeName(SystemCursor shape) {
    switch (shape) {
        case SystemCursor::Arrow:
            return "Arrow";
        case SystemCursor::Hand:
            return "Hand";
        case SystemCursor::No:
            return "No";
        case SystemCursor::IBeam:
            return "IBeam";
    }
    return "?";
}

// A window that writes every request into its record in the system (which outlives it).
class RecordingWindow final : public NativeWindow {
public:
    RecordingWindow(RecordingWindowSystem& system, size_t index) : _system(system), _index(index) {}
    ~RecordingWindow() override {
        // The record stays, marked not live, so tests can still read it and LiveWindows stops
        // counting it.
        State().live = false;
        Call("Destroy");
    }

    // Any non-null pointer serves, and each window's own address differs from the others'.
    void* Handle() const override { return const_cast<RecordingWindow*>(this); }
    bool SetFullScreen(bool fullScreen) override {
        // Counted before the refusal, so refused switches count too; only switching on is ever
        // refused, and the window's mode then stays as it was.
        ++State().fullScreenSwitches;
        if (_system.refuseFullScreen && fullScreen) {
            Call("SetFullScreen on refused");
            return false;
        }
        State().fullScreen = fullScreen;
        Call(std::string("SetFullScreen ") + (fullScreen ? "on" : "off"));
        return true;
    }
    void SetClientPosition(int x, int y) override {
        State().clientX = x;
        State().clientY = y;
        Call("SetClientPosition " + std::to_string(x) + " " + std::to_string(y));
    }
    void Show() override {
        State().shown = true;
        Call("Show");
    }
    void SetIcon(int width, int height, const unsigned char* rgba) override {
        State().iconWidth = width;
        State().iconHeight = height;
        // Copies width*height*4 bytes: a 2x2 icon stores 16.
        State().iconPixels.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
        Call("SetIcon " + std::to_string(width) + "x" + std::to_string(height));
    }
    void SetTitle(const std::string& title) override {
        State().title = title;
        Call("SetTitle " + title);
    }
    void BringToFront() override {
        ++State().broughtToFront;
        Call("BringToFront");
    }
    void GetClientSize(int* width, int* height) const override {
        // Full screen reports 1920x1080 by default, but falls back to 800x600 when either desktop
        // dimension is not positive.
        const bool desktop = State().fullScreen && _system.desktopWidth > 0 && _system.desktopHeight > 0;
        *width = desktop ? _system.desktopWidth : kClientWidth;
        *height = desktop ? _system.desktopHeight : kClientHeight;
    }
    bool IsCursorInClientArea() const override { return _system.cursorInClientArea; }
    bool IsMinimized() const override { return _system.minimized; }

private:
    RecordingWindowSystem::WindowState& State() const { return _system.windows[_index]; }
    void Call(const std::string& text) { _system.calls.push_back(text); }

    RecordingWindowSystem& _system;
    size_t _index;
};

}  // namespace

int RecordingWindowSystem::LiveWindows() const {
    return static_cast<int>(std::count_if(windows.begin(), windows.end(), [](const WindowState& w) { return w.live; }));
}

int RecordingWindowSystem::CountCalls(const std::string& prefix) const {
    // Prefix match: "SetFullScreen" counts the "on", "off" and "on refused" lines alike.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
        [&](const std::string& call) { return call.compare(0, prefix.size(), prefix) == 0; }));
}

Event RecordingWindowSystem::MouseEvent(EventKind kind, int x, int y) {
    Event event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    return event;
}

bool RecordingWindowSystem::GetDesktopSize(int* width, int* height) {
    // The outputs are left untouched when the size is unreadable.
    if (desktopWidth <= 0 || desktopHeight <= 0) return false;
    *width = desktopWidth;
    *height = desktopHeight;
    return true;
}

std::unique_ptr<NativeWindow> RecordingWindowSystem::CreateGameWindow(
    const std::string& title, bool fullScreen, std::string* error) {
    const std::string call = "CreateGameWindow " + title + (fullScreen ? " full screen" : " window");
    // A refused creation is still logged, with " refused" appended, and adds no record.
    if (!refusal.empty()) {
        calls.push_back(call + " refused");
        if (error) *error = refusal;
        return nullptr;
    }
    calls.push_back(call);
    WindowState state;
    state.title = title;
    state.fullScreen = fullScreen;
    windows.push_back(state);
    // The index is the record's position in windows.
    return std::make_unique<RecordingWindow>(*this, windows.size() - 1);
}

bool RecordingWindowSystem::PollEvent(Event* event) {
    if (_queue.empty()) return false;
    *event = _queue.front();
    _queue.pop_front();
    return true;
}

int RecordingWindowSystem::ShowCursor(bool show) {
    // There is no lower bound: two hides from 0 give -2, and two shows then bring the count back
    // to 0, which is visible.
    cursorCount += show ? 1 : -1;
    calls.push_back(std::string("ShowCursor ") + (show ? "show " : "hide ") + std::to_string(cursorCount));
    return cursorCount;
}

void RecordingWindowSystem::SetCursor(SystemCursor shape) {
    cursorShape = shape;
    calls.push_back(std::string("SetCursor ") + ShapeName(shape));
}

}  // namespace windowing
