#pragma once
#include "Picture.h"

namespace assetgen {

// Pictures of the sample cut-scene: its narrator, a fish whose mouth is left open for the mouth
// sheet to talk over it; the mouth sheet, frames from closed (frame 0) to widest open
// (frames - 1) in cells of cellWidth x cellHeight, columns to a row, read left to right and top
// to bottom; and one frame of a jellyfish pulsing, frame 0 .. frames - 1 making a loop.
Picture DrawMovieNarrator(int width, int height);
Picture DrawMovieMouthSheet(int cellWidth, int cellHeight, int columns, int frames);
Picture DrawMovieJellyFrame(int width, int height, int frame, int frames);
// Shafts of light falling from the surface, pale and fading downwards, on a transparent ground:
// the lighting of a movie drawn over whatever lies behind it.
Picture DrawMovieLightRays(int width, int height);

}  // namespace assetgen
