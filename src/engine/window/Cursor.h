#pragma once
#include "core/object/Interface.h"
#include "engine/textures/RectangleTexture.h"

// The shapes the cursor takes; controls choose active, pressed or text while they handle an
// input event, and every new event starts from normal.
enum class CursorState { Normal, Active, Pressed, Forbidden, Text };

// The mouse cursor: the game's own pictures drawn at the mouse each frame, or the system cursor
// with the shape of the current state. The system cursor keeps a display counter (see
// windowing::WindowSystem::ShowCursor) that other code may have moved; showing and hiding here
// bring it to exactly 0 and -1 whatever it was.
class Cursor : public Interface {
public:
    static constexpr int kStateCount = 5;

    // Loads and uploads the five pictures in the order of the states; the state is normal.
    Cursor();
    // Releases the pictures' device textures.
    ~Cursor() override;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    void ShowSystemCursor();
    void HideSystemCursor();
    // x, y: the logical mouse position (y up). Hides the system cursor.
    void DrawCustom(int x, int y);
    // Shows the system cursor: the arrow in the normal state or outside the client area,
    // otherwise the state's shape.
    void SetSystemCursor(bool mouseInClientArea);

    void SetState(CursorState state) { _state = state; }
    CursorState GetState() const { return _state; }

private:
    RectangleTexture _textures[kStateCount];
    CursorState _state = CursorState::Normal;
};
