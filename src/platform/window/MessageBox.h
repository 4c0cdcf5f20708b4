#pragma once
#include <string>

namespace windowing {

// False under tests (CD_TEST=1), on a virtual X server nobody looks at (CD_VIRTUAL_DISPLAY=1,
// which the run script sets for the server it starts) and without a display: a box would then
// wait for a click that never comes (under a virtual X server it blocks for good).
bool CanShowMessageBoxes();

// Shows a modal error box without an owner window and waits for it to be closed. Where no box
// can be shown, the caption and text go to standard error instead and the answer is false;
// callers that have a log write the text there as well.
bool ShowErrorMessageBox(const std::string& caption, const std::string& text);
// The same for a note that tells something (an information box with its OK button).
bool ShowNoteMessageBox(const std::string& caption, const std::string& text);

}  // namespace windowing
