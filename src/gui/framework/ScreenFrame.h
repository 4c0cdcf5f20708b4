#pragma once
#include <functional>

// What the game's frame adds around the screen's drawing. Each part may be empty.
struct FrameExtras {
    std::function<void()> drawOver;       // over the screen, still in 2-D mode: cursor, pause overlay
    std::function<void()> beforePresent;  // after 2-D mode ends, before the scene ends and shows
    std::function<void()> afterPresent;
};

// One frame of the current screen (the root container), as the game's loop runs it and the
// tests run it: the same update, the same opening of the scene and blend state, the same draw
// with its synthetic move first. Without a screen the update does nothing and the frame shows
// what the extras draw.
void UpdateScreenFrame(float dt);
void DrawScreenFrame(const FrameExtras& extras = FrameExtras());
