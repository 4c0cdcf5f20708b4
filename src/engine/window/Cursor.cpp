#include "engine/window/Cursor.h"

#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "platform/window/WindowSystem.h"

namespace {

struct StateInfo {
    const char* file;
    int hx;
    int hy;
    windowing::SystemCursor shape;
};

// In the order of CursorState.
const StateInfo kStates[Cursor::kStateCount] = {
    {"textures/cursor_normal.png", 4, 1, windowing::SystemCursor::Arrow},
    {"textures/cursor_active.png", 7, 1, windowing::SystemCursor::Hand},
    {"textures/cursor_pressed.png", 7, 1, windowing::SystemCursor::Hand},
    {"textures/cursor_forbidden.png", 15, 15, windowing::SystemCursor::No},
    {"textures/cursor_normal.png", 4, 1, windowing::SystemCursor::IBeam},
};

// A state that is none of the five is reported and drawn as normal.
int StateIndex(CursorState state) {
    const int index = static_cast<int>(state);
    if (index < 0 || index >= Cursor::kStateCount) {
        ReportError("Assertion failed", "false", __FILE__, __LINE__);
        return 0;
    }
    return index;
}

}  // namespace

Cursor::Cursor() {
    for (int i = 0; i < kStateCount; ++i) {
        _textures[i].Load(kStates[i].file);
        _textures[i].Upload();
    }
}

Cursor::~Cursor() {
    for (RectangleTexture& texture : _textures) Render::device.ReleaseTexture(texture);
}

// Each walks the counter from wherever it is to exactly 0 (shown) or -1 (hidden). Stepping
// only one way and then back once would leave a counter that started beyond the target (a hide
// from -7, a show from 5) where it was, so a single later call elsewhere would not flip it.
void Cursor::ShowSystemCursor() {
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    if (!system) return;
    int count = system->ShowCursor(true);
    while (count < 0) count = system->ShowCursor(true);
    while (count > 0) count = system->ShowCursor(false);
}

void Cursor::HideSystemCursor() {
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    if (!system) return;
    int count = system->ShowCursor(false);
    while (count > -1) count = system->ShowCursor(false);
    while (count < -1) count = system->ShowCursor(true);
}

void Cursor::DrawCustom(int x, int y) {
    HideSystemCursor();
    const int index = StateIndex(_state);
    RectangleTexture& texture = _textures[index];
    Render::device.BindTexture(texture);
    // y points up: the picture's top-left corner lands at (x - hx, y + hy).
    texture.Draw(Point(x - kStates[index].hx, y - texture.GetRectangle().height + kStates[index].hy));
}

void Cursor::SetSystemCursor(bool mouseInClientArea) {
    ShowSystemCursor();
    const int index = StateIndex(_state);
    windowing::WindowSystem* system = windowing::GetWindowSystem();
    if (!system) return;
    if (_state == CursorState::Normal || !mouseInClientArea)
        system->SetCursor(windowing::SystemCursor::Arrow);
    else
        system->SetCursor(kStates[index].shape);
}
