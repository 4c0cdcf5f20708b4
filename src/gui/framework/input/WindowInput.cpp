/*
 * Turns the window's mouse, key and wheel events into calls on the current root screen, in logical
 * 800 x 600 coordinates. Each button and wheel handler first runs MoveToButton, which replays the
 * click's pixel as a move only when its logical spot differs from the stored x and y. The button
 * handlers then drop repeats using the two button flags. Presses, releases, double clicks and keys
 * are delivered inside a PlayerAct::Scope.
 */
#include "gui/framework/input/WindowInput.h"

#include "core/convert/Int.h"
#include "core/messages/Message.h"
#include "core/messages/PlayerAct.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/ControlContainer.h"

WindowInput windowInput;

namespace {

// The render device's own answer, unless a test puts another geometry in its place.
class DeviceGeometry final : public ScreenGeometry {
public:
    bool IsWideScreen() override { return Render::device.IsWideScreen(); }
    Rect GetScreenRect() override { return Render::device.GetScreenRect(); }
};

DeviceGeometry deviceGeometry;
// File-wide, so the static SetScreenGeometry changes what every ToLogical call uses.
ScreenGeometry* screenGeometry = &deviceGeometry;

// The current screen, or null before the first one.
ControlContainer* Root() { return rootControlContainer != NULL ? rootControlContainer.operator->() : nullptr; }

void SendToRoot(const Message& message) {
    if (ControlContainer* root = Root()) root->OnMessage(message);
}

}  // namespace

bool WindowInput::IsHandlingPlayerInput() { return PlayerAct::IsInputHandled(); }

void WindowInput::SetScreenGeometry(ScreenGeometry* geometry) {
    // Mapping nullptr back to the device means screenGeometry is never null when ToLogical calls
    // through it.
    screenGeometry = geometry != nullptr ? geometry : &deviceGeometry;
}

void WindowInput::ToLogical(int px, int py, int* lx, int* ly) const {
    const bool isWide = screenGeometry->IsWideScreen();
    const Rect area = screenGeometry->GetScreenRect();
    // Wide mode scales the game rect to 800 x 600 and flips y: a 1600 x 1200 rect at x 160 maps
    // pixel (960, 300) to (400, 450). A rect with no width or height takes the plain branch
    // instead of dividing by zero; that branch only flips y, so row 0 becomes 599.
    if (isWide && area.width > 0 && area.height > 0) {
        *lx = static_cast<int>((static_cast<double>(px) - area.x) * 800.0 / area.width);
        *ly = static_cast<int>((static_cast<double>(area.height) - py) * 600.0 / area.height);
    } else {
        *lx = px;
        *ly = 599 - py;
    }
}

void WindowInput::OnMouseMove(int px, int py) {
    // The position is stored even when there is no screen to tell.
    ToLogical(px, py, &x, &y);
    if (ControlContainer* root = Root()) root->OnMouseMove(x, y);
}

void WindowInput::MoveToButton(int px, int py) {
    int bx = 0, by = 0;
    ToLogical(px, py, &bx, &by);
    // Compared in logical units, so pixels that land on the same logical point add no move;
    // OnMouseMove converts the raw pixels again.
    if (bx != x || by != y) OnMouseMove(px, py);
}

void WindowInput::OnKeyPress(int code) {
    PlayerAct::Scope player;
    SendToRoot(Message("KeyPress", Int::ToString(code)));
}

void WindowInput::OnMouseWheel(int delta, int px, int py) {
    MoveToButton(px, py);
    // Only whole 120-unit steps are sent: deltas of 200 then 40 give one step and leave 80, then a
    // second step that leaves 0.
    wheelAccumulator += delta;
    while (wheelAccumulator >= 120) {
        SendToRoot(Message("MouseWheel", "true"));
        wheelAccumulator -= 120;
    }
    while (wheelAccumulator <= -120) {
        SendToRoot(Message("MouseWheel", "false"));
        wheelAccumulator += 120;
    }
}

void WindowInput::OnLeftButtonDown(int px, int py) {
    MoveToButton(px, py);
    if (isLeftButtonDown) return;
    isLeftButtonDown = true;
    PlayerAct::Scope player;
    if (ControlContainer* root = Root()) root->OnMouseDown(x, y);
}

void WindowInput::OnLeftButtonUp(int px, int py) {
    MoveToButton(px, py);
    if (!isLeftButtonDown) return;
    isLeftButtonDown = false;
    PlayerAct::Scope player;
    if (ControlContainer* root = Root()) root->OnMouseUp(x, y);
}

void WindowInput::OnLeftButtonDouble(int px, int py) {
    MoveToButton(px, py);
    // A double click sets the down flag like a press, so the up that follows is delivered.
    if (isLeftButtonDown) return;
    isLeftButtonDown = true;
    PlayerAct::Scope player;
    if (ControlContainer* root = Root()) root->OnMouseDoubleClick(x, y);
}

void WindowInput::OnRightButtonDown(int px, int py) {
    MoveToButton(px, py);
    if (isRightButtonDown) return;
    isRightButtonDown = true;
    PlayerAct::Scope player;
    if (ControlContainer* root = Root()) root->OnRightButtonDown(x, y);
}

void WindowInput::OnRightButtonUp(int px, int py) {
    MoveToButton(px, py);
    if (!isRightButtonDown) return;
    isRightButtonDown = false;
    PlayerAct::Scope player;
    if (ControlContainer* root = Root()) root->OnRightButtonUp(x, y);
}

void WindowInput::OnRightButtonDouble(int px, int py) {
    MoveToButton(px, py);
    if (isRightButtonDown) return;
    isRightButtonDown = true;
    PlayerAct::Scope player;
    if (ControlContainer* root = Root()) root->OnRightButtonDouble(x, y);
}
