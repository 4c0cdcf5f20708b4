#include "engine/window/WindowProc.h"

#include "core/storage/PermanentStorage.h"
#include "core/report/ReportError.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/files/Log.h"
#include "engine/window/ScreenDriver.h"
#include "engine/window/Window.h"

#include <cstdlib>

using windowing::EventKind;

namespace {

constexpr int VK_RETURN = 0x0D;
constexpr int VK_F4 = 0x73;
// Mouse travel, in pixels away from the first position, that ends the screensaver.
constexpr int kScreensaverTravel = 30;

// The screensaver's reference position and the travel summed since; -1: no reference yet.
int travelX0 = 0;
int travelY0 = 0;
int travelSum = -1;

bool IsScreensaverMode() { return PermanentStorage::GetGlobalBoolOrDef("temp:ScreensaverMode", false); }

void Close() {
    ApplicationHooks* app = GetApplicationHooks();
    if (!app) {
        ExitProcessNow(0);
        return;
    }
    if (app->IsLoading()) {
        // Nothing is set up to shut down in order yet.
        Log::WriteColor("Close while loading", "blue");
        ExitProcessNow(0);
        return;
    }
    app->StopRunning();
}

// True when the move was the screensaver's business (and not the game's).
bool HandleScreensaverMove(int x, int y) {
    if (!IsScreensaverMode() || !PermanentStorage::GetGlobalBoolOrDef("temp:MouseMoveExit", true)) return false;
    if (travelSum < 0) {
        travelX0 = x;
        travelY0 = y;
        travelSum = 0;
        return true;
    }
    // The distance from the first position, not from the previous one: jitter around one spot
    // adds up only as far as it strays.
    travelSum += std::abs(x - travelX0) + std::abs(y - travelY0);
    if (travelSum >= kScreensaverTravel) ExitProcessNow(0);
    return true;
}

}  // namespace

bool PeekWindowMessage(WindowMessage* message) {
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    return system && system->PollEvent(message);
}

bool WaitWindowMessage(WindowMessage* message) {
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    return system && system->WaitEvent(message);
}

void ResetScreensaverMouseTravel() { travelSum = -1; }

void ToggleStoredWindowMode() {
    const bool current =
        PermanentStorage::GetLocalBoolOrDef("isFullScreen", PermanentStorage::GetGlobalBoolOrDef("isFullScreen", false));
    PermanentStorage::SetLocalBool("isFullScreen", !current);
}

void WindowProc(const WindowMessage& message) {
    ApplicationHooks* app = GetApplicationHooks();
    ScreenDriver* screen = GetScreenDriver();
    switch (message.kind) {
    case EventKind::Maximize: ToggleStoredWindowMode(); break;
    case EventKind::Activate:
        if (!message.minimized && app) app->Activate();
        break;
    case EventKind::Deactivate:
        if (app) app->Deactivate();
        break;
    case EventKind::Paint:
        if (app) app->RequestRedraw();
        break;
    case EventKind::Close: Close(); break;
    case EventKind::Quit:
        if (app) app->StopRunning();
        break;
    case EventKind::KeyDown: {
        if (IsScreensaverMode()) {
            ExitProcessNow(0);
            break;
        }
        const int key = message.key;
        ASSERT(key > 0);
        if (screen) screen->OnKeyPress(-key);
        break;
    }
    case EventKind::KeyUp: break;
    case EventKind::Char: {
        const int key = message.key;
        ASSERT(key >= 0);
        if (screen) screen->OnKeyPress(key);
        break;
    }
    case EventKind::SysKeyDown:
        if (IsScreensaverMode()) {
            ExitProcessNow(0);
        } else if (message.key == VK_RETURN) {
            ToggleStoredWindowMode();
        } else if (message.key == VK_F4 && message.alt) {
            // What the system does with Alt+F4 when the game does not take it.
            Close();
        }
        break;
    case EventKind::MouseMove: {
        if (HandleScreensaverMove(message.x, message.y)) break;
        int x = message.x, y = message.y;
        if (Window* window = Window::Current()) window->ClientToPicture(&x, &y);
        if (screen) screen->OnMouseMove(x, y);
        break;
    }
    case EventKind::LeftDown:
        if (screen) screen->OnLeftButtonDown();
        break;
    case EventKind::LeftUp:
        if (screen) screen->OnLeftButtonUp();
        break;
    case EventKind::LeftDouble:
        if (screen) screen->OnLeftButtonDouble();
        break;
    case EventKind::RightDown:
        if (screen) screen->OnRightButtonDown();
        break;
    case EventKind::RightUp:
        if (screen) screen->OnRightButtonUp();
        break;
    case EventKind::RightDouble:
        if (screen) screen->OnRightButtonDouble();
        break;
    case EventKind::Wheel:
        // Shift or Control with the wheel belongs to nobody.
        if (message.shift || message.control) break;
        if (screen) screen->OnMouseWheel(message.wheelDelta);
        break;
    case EventKind::RaiseRequest:
        if (Window* window = Window::Current()) window->BringToFront();
        break;
    }
}
