#pragma once
// The drawing fixtures: the render device over the recording drawing device.
#include "core/storage/PermanentStorage.h"
#include "engine/render/RenderDevice.h"
#include "engine/files/SaveFolder.h"
#include "platform/gpu/recording/RecordingGpuDevice.h"
#include "support/CapturedReports.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The render device's hooks for as long as this lives: every device it creates draws on a new
// recording drawing device (gpu), with the caps the test chose and its record cleared; the test
// can have the creation refused. The desktop size is the test's, or asked of the given source
// (a window system). The hooks are emptied again at the end.
class RecordingDrawing {
public:
    explicit RecordingDrawing(std::function<bool(int* width, int* height)> desktopSize = nullptr) {
        RenderDeviceHooks hooks;
        hooks.createDevice = [this](void*, const gpu::PresentParameters& parameters, std::string* error) {
            if (refuseDevice) {
                *error = "refused by the test";
                return std::unique_ptr<gpu::GpuDevice>();
            }
            auto created = std::make_unique<gpu::RecordingGpuDevice>();
            created->MutableCaps() = caps;
            created->Reset(parameters);
            created->ClearRecord();
            gpu = created.get();
            return std::unique_ptr<gpu::GpuDevice>(std::move(created));
        };
        hooks.desktopSize = desktopSize ? std::move(desktopSize) : [this](int* w, int* h) {
            *w = desktopWidth;
            *h = desktopHeight;
            return true;
        };
        hooks.deviceCreated = [this] { ++createdCalls; };
        RenderDevice::SetHooks(hooks);
    }
    ~RecordingDrawing() { RenderDevice::SetHooks(RenderDeviceHooks()); }
    RecordingDrawing(const RecordingDrawing&) = delete;
    RecordingDrawing& operator=(const RecordingDrawing&) = delete;

    gpu::RecordingGpuDevice* gpu = nullptr;  // the device made last
    gpu::GpuCaps caps;
    int desktopWidth = 1920, desktopHeight = 1080;
    bool refuseDevice = false;
    int createdCalls = 0;
};

// A render device on the recording drawing device, with the desktop size chosen by the test and
// the log written into a temporary folder. The store values the device reads are removed again.
class RenderDeviceTest : public ::testing::Test, protected RecordingDrawing {
protected:
    void SetUp() override {
        _previousFolder = saveFolder;
        saveFolder = dir.Path() + "/";
    }

    void TearDown() override {
        for (const char* name : {"force pow2", "temp:ignoreSpaces"})
            if (PermanentStorage::IsGlobalNameDefined(name)) PermanentStorage::UndefGlobalName(name);
        saveFolder = _previousFolder;
    }

    void Create(bool fullScreen = false) {
        device.CreateDevice(nullptr, fullScreen);
        ASSERT_NE(gpu, nullptr);
    }

    // Ready to draw: scene begun, 2-D mode, recording cleared.
    void Start(bool fullScreen = false) {
        Create(fullScreen);
        device.BeginScene();
        device.Begin2D();
        gpu->ClearRecord();
    }

    static bool Reported(const CapturedReports& reports, const std::string& expression) {
        return reports.Contains(": " + expression + "\n");
    }

    std::string LogText() { return dir.Read("log.htm"); }

    TempDir dir;
    RenderDevice device;

private:
    std::string _previousFolder;
};

// The same, with the program's one render device (Render::device) made on the recording drawing
// device for each test and released after it.
class ProgramDeviceTest : public RenderDeviceTest {
protected:
    void SetUp() override {
        RenderDeviceTest::SetUp();
        Render::device.CreateDevice(nullptr, false);
    }
    void TearDown() override {
        Render::device.Release();
        RenderDeviceTest::TearDown();
    }
};
