#pragma once

// The four states of the panels that fade (or grow) in on "show" and out on "hide": a one-shot
// timer of the show or hide time carries each fade to its end.
enum FadingState { INVISIBLE_STATE = 0, SHOWING_STATE = 1, VISIBLE_STATE = 2, HIDING_STATE = 3 };
