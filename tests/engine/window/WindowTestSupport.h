#pragma once
#include "core/storage/PermanentStorage.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/render/RenderDevice.h"
#include "engine/files/SaveFolder.h"
#include "engine/window/ScreenDriver.h"
#include "engine/window/WindowProc.h"
#include "platform/window/recording/RecordingWindowSystem.h"
#include "support/CapturedReports.h"
#include "support/RenderDeviceFixture.h"
#include "support/TempDir.h"
#include "support/TempStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Writes down every call the window makes into the screen layer, one text each.
class RecordingScreen final : public ScreenDriver {
public:
    void OnMouseMove(int px, int py) override { Add("move " + std::to_string(px) + " " + std::to_string(py)); }
    void OnKeyPress(int code) override { Add("key " + std::to_string(code)); }
    void OnMouseWheel(int delta, int px, int py) override { Add("wheel " + std::to_string(delta), px, py); }
    void OnLeftButtonDown(int px, int py) override { Add("left down", px, py); }
    void OnLeftButtonUp(int px, int py) override { Add("left up", px, py); }
    void OnLeftButtonDouble(int px, int py) override { Add("left double", px, py); }
    void OnRightButtonDown(int px, int py) override { Add("right down", px, py); }
    void OnRightButtonUp(int px, int py) override { Add("right up", px, py); }
    void OnRightButtonDouble(int px, int py) override { Add("right double", px, py); }

    std::vector<std::string> calls;

private:
    void Add(const std::string& text) { calls.push_back(text); }
    void Add(const std::string& text, int px, int py) {
        Add(text + " " + std::to_string(px) + " " + std::to_string(py));
    }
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

// The window's world: the recording window device, the render device on the recording drawing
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
    windowing::RecordingWindowSystem system;
    RecordingApplication app;
    RecordingScreen screen;

private:
    std::string _previousFolder;
};
