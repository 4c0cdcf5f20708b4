#pragma once
// The faults a player sees in the texts of a drawn frame: a text that runs past the window's
// edge, two texts drawn over each other, and a picture drawn over part of a text's letters (a
// button over a title, a clock over a line). A text wholly outside the window (a panel parked out
// of sight) or whose letters an opaque picture drawn after it covers wholly (a panel over the
// screen) shows nothing and is left out; a veil over a whole text (the darkening behind a dialog)
// is no fault.
#include "gui/support/DrawnTexts.h"

#include <string>
#include <vector>

// Each fault as one line that names the texts, their words and their boxes.
std::vector<std::string> FindFitFaults(DrawnTexts& frame);
// How many of the text's letter pixels pictures drawn after it cover.
size_t CountCoveredLetters(DrawnTexts& frame, const DrawnItem& text);
// The first text of the frame with the words, or null.
const DrawnItem* FindDrawnText(const DrawnTexts& frame, const std::string& words);
// The picture a text stands on: the last one drawn before it that is opaque under the middle of
// its line; null when none is.
const DrawnItem* GroundOf(DrawnTexts& frame, const DrawnItem& text);
