#pragma once
#include "core/math/Rect.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureMesh.h"
#include "gui/help/DirectArrow.h"

#include <string>
#include <vector>

class ElementReader;

// One utterance of a character, read from one element of a dialog message file: what is said
// (text and description lines), by whom and with which face and voice, the buttons it wants, the
// regions of the screen it leaves to the controls below, and its speech panel.
//
// Messages are copied freely (the dialogs keep the current and the previous one); a copy shares
// the arrow and the panel mesh of its original.
struct DialogMessage {
    // The music track spoken as the voice, or "none".
    std::string sound = "none";
    // "custo" or "jenni"; any other value is no speaker.
    std::string pers;
    std::string emotion = "usual";
    std::vector<std::string> descLines;
    std::vector<std::string> textLines;
    // A question: two buttons.
    bool twoButton = false;
    // Shown only when the game says so ("show delayed").
    bool newScreen = false;
    // Seconds before the message appears.
    float pause = 0.0f;
    // Screen regions where clicks reach the controls below the dialog.
    std::vector<Rect> transparentRects;
    // May be empty.
    ObjectSmartPointer<DirectArrow> arrow;
    // A panel picture of the message's own (tutorial messages only); may be empty.
    UsingPointer<Texture> panelPicture;
    // The speech panel, built by CreatePanelMesh.
    ObjectSmartPointer<TextureMesh> panel;
    // The panel's height, at least its picture's.
    int height = 0;
    // Sent when the dialog panel leaves the message ("next"); only when set.
    bool hasOnClose = false;
    std::string onCloseReceiver;
    std::string onCloseMessage;
    // The dialog panel's button: "ok" or "continue".
    std::string buttonKind = "continue";

    bool HasSpeaker() const { return pers == "custo" || pers == "jenni"; }
};

// The fonts of the speech panels: the text and the description in italics.
extern const char* const DIALOG_TEXT_FONT;
extern const char* const DIALOG_DESC_FONT;

// A tutorial message (the speaker defaults to "None"; "panel" may name a picture of its own) and
// a dialog panel message ("pers" required; "OnClose" and "singleOk" read). minHeight is the
// height of the owner's panel picture.
DialogMessage ReadTutorialMessage(const ElementReader& element, int minHeight);
DialogMessage ReadDialogMessage(const ElementReader& element, int minHeight);

// Gives the message a new speech panel of the picture: one column of six rows of cells; for
// "custo" mirrored left to right; for either speaker its top row lifted to the message's height.
// Only the cell below the top sixth stretches, so the panel's rim keeps its shape at any height.
void CreatePanelMesh(DialogMessage& message, const UsingPointer<Texture>& panelPicture);
