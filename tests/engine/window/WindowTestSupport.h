#pragma once
#include "core/storage/PermanentStorage.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/render/RenderDevice.h"
#include "engine/files/SaveFolder.h"
#include "engine/window/ScreenDriver.h"
#include "engine/window/WindowProc.h"
#include "platform/window/WindowSystem.h"
#include "support/CapturedReports.h"
#include "support/RenderDeviceFixture.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// A window device that only remembers what was asked of it; events come from the test.
class FakeWindowSystem final : public windowing::WindowSystem {
public:
    struct State {
        int liveWindows = 0;
        bool fullScreen = false;
        int clientX = -1, clientY = -1;
        int fullScreenSwitches = 0;
        int broughtToFront = 0;
        bool cursorInClient = true;
        int iconWidth = 0, iconHeight = 0;
        std::vector<unsigned char> iconPixels;  // red, green, blue, alpha; top row first
    };

    class FakeWindow final : public windowing::NativeWindow {
    public:
        FakeWindow(FakeWindowSystem& system) : _system(system) { ++_system.state.liveWindows; }
        ~FakeWindow() override { --_system.state.liveWindows; }
        void* Handle() const override { return const_cast<FakeWindow*>(this); }
        void SetFullScreen(bool fullScreen) override {
            _system.state.fullScreen = fullScreen;
            ++_system.state.fullScreenSwitches;
        }
        void SetClientPosition(int x, int y) override {
            _system.state.clientX = x;
            _system.state.clientY = y;
        }
        void Show() override {}
        void SetIcon(int width, int height, const unsigned char* rgba) override {
            _system.state.iconWidth = width;
            _system.state.iconHeight = height;
            _system.state.iconPixels.assign(rgba, rgba + size_t(width) * size_t(height) * 4);
        }
        void BringToFront() override { ++_system.state.broughtToFront; }
        void GetClientSize(int* width, int* height) const override {
            *width = _system.state.fullScreen ? _system.desktopWidth : 800;
            *height = _system.state.fullScreen ? _system.desktopHeight : 600;
        }
        bool IsCursorInClientArea() const override { return _system.state.cursorInClient; }
        bool IsMinimized() const override { return false; }
        bool HasInputFocus() const override { return true; }

    private:
        FakeWindowSystem& _system;
    };

    bool GetDesktopSize(int* width, int* height) override {
        *width = desktopWidth;
        *height = desktopHeight;
        return true;
    }
    std::unique_ptr<windowing::NativeWindow> CreateGameWindow(const std::string& title, bool fullScreen,
                                                              std::string*) override {
        lastTitle = title;
        state.fullScreen = fullScreen;
        return std::make_unique<FakeWindow>(*this);
    }
    bool PollEvent(windowing::Event* event) override {
        if (queue.empty()) return false;
        *event = queue.front();
        queue.pop_front();
        return true;
    }
    bool WaitEvent(windowing::Event* event) override { return PollEvent(event); }
    int ShowCursor(bool show) override { return cursorCount += show ? 1 : -1; }
    void SetCursor(windowing::SystemCursor shape) override { cursorShape = shape; }

    int desktopWidth = 1920, desktopHeight = 1080;
    State state;
    std::string lastTitle;
    std::deque<windowing::Event> queue;
    int cursorCount = 0;
    windowing::SystemCursor cursorShape = windowing::SystemCursor::Arrow;
};

// Writes down every call the window makes into the screen layer, one text each.
class RecordingScreen final : public ScreenDriver {
public:
    void UpdateScreen(float) override {}
    void DrawScreen() override {}
    void OnMouseMove(int px, int py) override { Add("move " + std::to_string(px) + " " + std::to_string(py)); }
    void OnKeyPress(int code) override { Add("key " + std::to_string(code)); }
    void OnMouseWheel(int delta) override { Add("wheel " + std::to_string(delta)); }
    void OnLeftButtonDown() override { Add("left down"); }
    void OnLeftButtonUp() override { Add("left up"); }
    void OnLeftButtonDouble() override { Add("left double"); }
    void OnRightButtonDown() override { Add("right down"); }
    void OnRightButtonUp() override { Add("right up"); }
    void OnRightButtonDouble() override { Add("right double"); }

    std::vector<std::string> calls;

private:
    void Add(const std::string& text) { calls.push_back(text); }
};

// The application's side of the window, with the process exit recorded instead of taken.
class RecordingApplication final : public ApplicationHooks {
public:
    void Activate() override { calls.push_back("activate"); }
    void Deactivate() override { calls.push_back("deactivate"); }
    bool IsLoading() const override { return loading; }
    void RequestRedraw() override { calls.push_back("redraw"); }
    void StopRunning() override { calls.push_back("stop"); }
    void ExitProcess(int code) override { calls.push_back("exit " + std::to_string(code)); }

    bool loading = false;
    std::vector<std::string> calls;
};

inline windowing::Event MakeEvent(windowing::EventKind kind, int key = 0, int x = 0, int y = 0) {
    windowing::Event event;
    event.kind = kind;
    event.key = key;
    event.x = x;
    event.y = y;
    return event;
}

// The window's world: the fake window device, the render device on the recording drawing
// device, the screen and application recorders, an empty store and the log in a temporary
// folder. Reports are captured; a test that expects some checks and clears them.
class WindowFixture : public ::testing::Test, protected RecordingDrawing {
protected:
    // The device's desktop is the window system's, as in the program.
    WindowFixture() : RecordingDrawing([this](int* w, int* h) { return system.GetDesktopSize(w, h); }) {}

    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
        store.Load();
        windowing::SetWindowSystem(&system);
        SetApplicationHooks(&app);
        SetScreenDriver(&screen);
        ResetScreensaverMouseTravel();
    }

    void TearDown() override {
        SetScreenDriver(nullptr);
        SetApplicationHooks(nullptr);
        windowing::SetWindowSystem(nullptr);
        Render::device.Release();
        store.Close();
        saveFolder = _previousFolder;
        EXPECT_EQ(reports.Texts(), std::vector<std::string>());
    }

    void Send(const windowing::Event& event) { WindowProc(event); }

    TempDir dir;
    TempStore store{dir.Path()};
    CapturedReports reports;
    FakeWindowSystem system;
    RecordingApplication app;
    RecordingScreen screen;

private:
    std::string _previousFolder;
};
