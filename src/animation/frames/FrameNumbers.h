#pragma once
#include <string>

class ElementReader;

// Frames one animation may have: far beyond any animation of the game (a few dozen), far below
// what a broken file asked for. A count of 2147483647 had a frame table of 16 GB made, or a
// picture file looked up for every frame, and first + k * step overflowed.
constexpr int MAX_FRAMES = 10000;

// A frame count, first frame or step read from data, within -MAX_FRAMES .. MAX_FRAMES: one beyond
// is reported at its attribute and refused (0: no frames are made of it). Whether it may be 0 or
// below is the reading code's own check, as before.
int ReadFrameNumber(const ElementReader& reader, const std::string& name);
