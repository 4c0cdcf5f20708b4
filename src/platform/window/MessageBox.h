#pragma once
#include <string>

namespace windowing {

// False under tests (CD_TEST=1) and without a display: a box would then wait for a click that
// never comes (under a virtual X server it blocks for good).
bool CanShowMessageBoxes();

// Shows a modal error box without an owner window and waits for it to be closed. Where no box
// can be shown, the caption and text go to standard error instead and the answer is false;
// callers that have a log write the text there as well.
bool ShowErrorMessageBox(const std::string& caption, const std::string& text);

}  // namespace windowing
