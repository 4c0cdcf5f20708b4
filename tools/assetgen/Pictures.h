#pragma once
#include "Picture.h"

#include <string>

namespace assetgen {

// Everything below is drawn by code; sizes are in pixels.
enum class CursorKind { Normal, Active, Pressed, Forbidden };
Picture DrawCursor(CursorKind kind);  // 32 x 32, hot spots as the game places them
Picture DrawIcon(int size = 32);      // size x size: the window icon (32), the desktop's icons

struct FishColors {
    double body[3];
    double stripe[3];
};
Picture DrawFish(int width, int height, const FishColors& colors);
// One frame of a fish bobbing as it swims; frame 0 .. frames - 1 make a loop.
Picture DrawFishSwimFrame(int width, int height, const FishColors& colors, int frame, int frames);
Picture DrawPlant(int width, int height, int leaves, unsigned seed);
Picture DrawBubble(int size);
Picture DrawBubblePopStrip(int frameSize, int frames);  // frames side by side
Picture DrawShell(int size);

enum class ButtonState { Normal, Over, Pressed };
Picture DrawButton(int width, int height, ButtonState state);

enum class BarPiece { Start, Body, End };
Picture DrawProgressPiece(BarPiece piece, int height);

// Backgrounds of the logical 800 x 600 screen.
Picture DrawUnderwaterScene(int width, int height, unsigned seed, bool withRays);
// The game's name over a subtitle in the player's language.
Picture DrawTitle(const std::string& subtitle);
// The loading picture of the splash sequence.
Picture DrawSplash();
// One frame of the short intro film, time in seconds from its start.
Picture DrawIntroFrame(int width, int height, double seconds);

}  // namespace assetgen
