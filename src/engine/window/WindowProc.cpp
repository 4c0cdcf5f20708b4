#include "engine/window/WindowProc.h"

#include "core/convert/CodePage.h"
#include "core/storage/PermanentStorage.h"
#include "core/storage/StoreCommitReceiver.h"
#include "core/report/ReportError.h"
#include "engine/window/ApplicationHooks.h"
#include "engine/files/Log.h"
#include "engine/render/RenderDevice.h"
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

struct Pixel {
    int x, y;
};

// A message's position in the pixels of the picture the device draws.
Pixel InPicture(const WindowMessage& message) {
    Pixel at{message.x, message.y};
    if (Window* window = Window::Current()) window->ClientToPicture(&at.x, &at.y);
    return at;
}

// Every button message brings its own position: a press with no move before it (a touch, a
// warped pointer) lands where it happened, not where the mouse was last seen.
void HandOverButton(ScreenDriver& screen, const WindowMessage& message) {
    const Pixel at = InPicture(message);
    switch (message.kind) {
        case EventKind::LeftDown:
            screen.OnLeftButtonDown(at.x, at.y);
            break;
        case EventKind::LeftUp:
            screen.OnLeftButtonUp(at.x, at.y);
            break;
        case EventKind::LeftDouble:
            screen.OnLeftButtonDouble(at.x, at.y);
            break;
        case EventKind::RightDown:
            screen.OnRightButtonDown(at.x, at.y);
            break;
        case EventKind::RightUp:
            screen.OnRightButtonUp(at.x, at.y);
            break;
        case EventKind::RightDouble:
            screen.OnRightButtonDouble(at.x, at.y);
            break;
        default:
            break;
    }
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

bool WaitWindowMessageFor(WindowMessage* message, double seconds) {
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    return system && system->WaitEventFor(message, seconds);
}

void ResetScreensaverMouseTravel() { travelSum = -1; }

void ToggleStoredWindowMode() {
    const bool current = PermanentStorage::GetLocalBoolOrDef(
        "isFullScreen", PermanentStorage::GetGlobalBoolOrDef("isFullScreen", false));
    PermanentStorage::SetLocalBool("isFullScreen", !current);
    // Stored at once, as the options are: a game that ends without its shutdown keeps it.
    StoreCommitReceiver::RequestCommit("after the window mode");
}

void WindowProc(const WindowMessage& message) {
    ApplicationHooks* app = GetApplicationHooks();
    ScreenDriver* screen = GetScreenDriver();
    switch (message.kind) {
        case EventKind::Maximize:
            ToggleStoredWindowMode();
            break;
        case EventKind::Activate:
            if (!message.minimized && app) app->Activate();
            break;
        case EventKind::Deactivate:
            if (app) app->Deactivate();
            break;
        case EventKind::Paint:
            Render::device.RequestPresent();
            if (app) app->RequestRedraw();
            break;
        case EventKind::Close:
            Close();
            break;
        case EventKind::Quit:
            if (app) app->StopRunning();
            break;
        case EventKind::WindowGone:
            // The host that lent its window has ended the screensaver, as a key would.
            if (IsScreensaverMode())
                ExitProcessNow(0);
            else if (app)
                app->StopRunning();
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
        case EventKind::KeyUp:
            break;
        case EventKind::Char: {
            // The window gives a code point; the screens take one byte of the settings' code page,
            // and a character the code page lacks cannot be typed at all (rather than arriving as
            // whatever its low byte happens to be).
            const int key = message.key;
            if (!CHECK(key >= 0)) break;
            const int code = utils::CodePointToCodePage(key, GetCodePage());
            if (code >= 0 && screen) screen->OnKeyPress(code);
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
            const Pixel at = InPicture(message);
            if (screen) screen->OnMouseMove(at.x, at.y);
            break;
        }
        case EventKind::LeftDown:
        case EventKind::LeftUp:
        case EventKind::LeftDouble:
        case EventKind::RightDown:
        case EventKind::RightUp:
        case EventKind::RightDouble:
            if (screen) HandOverButton(*screen, message);
            break;
        case EventKind::Wheel:
            // Shift or Control with the wheel belongs to nobody.
            if (message.shift || message.control) break;
            if (screen) {
                const Pixel at = InPicture(message);
                screen->OnMouseWheel(message.wheelDelta, at.x, at.y);
            }
            break;
        case EventKind::RaiseRequest:
            if (Window* window = Window::Current()) window->BringToFront();
            break;
        case EventKind::Resize:
            // The picture is shown anew at the size the window got.
            Render::device.RequestPresent();
            if (Window* window = Window::Current()) window->FollowClientSize();
            break;
    }
}
