/*
 * Reads a character's message from one XML element, shared by tutorial and dialog readers. Its
 * text and description are cut into lines of a fixed width. It also collects transparent
 * rectangles and works out the panel height from font heights and whether buttons need room.
 * CreatePanelMesh then builds the speech panel over a picture, using the height Read set, so Read
 * must come first.
 */
#include "progression/characters/DialogMessage.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/pictures/PictureLookup.h"
#include "gui/text/TextCuter.h"

#include <algorithm>

const char* const DIALOG_TEXT_FONT = "tutorial";
const char* const DIALOG_DESC_FONT = "tutorial_italic";

namespace {

const int LINE_WIDTH = 300;
const int ROOM_FOR_BUTTONS = 70;
const int ROOM_WITHOUT_BUTTONS = 15;

enum class Reader { Tutorial, Dialog };

// The text of an attribute, or of the text resource another attribute names.
std::string TextOf(
    const ElementReader& element, const std::string& attribute, const std::string& resource, bool resourceRequired) {
    // An inline attribute wins over a resource; the resource is looked up only when the inline
    // text is absent.
    if (element.Has(attribute)) return element.GetString(attribute);
    // An optional description with neither attribute gives an empty string. Required text with
    // neither still reaches GetString on the resource attribute.
    if (!resourceRequired && !element.Has(resource)) return "";
    return resourceManager.GetString(element.GetString(resource));
}

int FontHeight(const char* font) { return Render::device.GetFontHeight(font); }

DialogMessage Read(const ElementReader& element, int minHeight, Reader reader) {
    DialogMessage message;
    message.sound = element.GetStringOrDef("sound", "none");
    message.pers = reader == Reader::Tutorial ? element.GetStringOrDef("pers", "None") : element.GetString("pers");
    message.emotion = element.GetStringOrDef("emotion", "usual");
    const std::string desc = TextOf(element, "desc", "descResource", false);
    // The description is cut only when present, so descLines stays empty; the height sum and
    // DrawPanel both test for that.
    if (!desc.empty()) TextCuter::CutText(LINE_WIDTH, DIALOG_DESC_FONT, desc, message.descLines);
    TextCuter::CutText(LINE_WIDTH, DIALOG_TEXT_FONT, TextOf(element, "text", "textResource", true), message.textLines);
    message.twoButton = element.GetBoolOrDef("twoButton", false);
    message.newScreen = element.GetBoolOrDef("newScreen", false);
    message.pause = element.GetFloatOrDef("pause", 0.0f);
    // The flag latches: children before the first "transparent" are skipped, while that child and
    // every later one, whatever its name, add a rectangle.
    bool inRectangles = false;
    for (const ElementReader& child : element.GetChildren()) {
        inRectangles = inRectangles || child.GetName() == "transparent";
        if (inRectangles)
            message.transparentRects.push_back(Rect(
                ReadCoordinate(child, "x"), ReadCoordinate(child, "y"), child.GetInt("width"), child.GetInt("height")));
    }
    if (element.Has("arrow")) message.arrow = ObjectSmartPointer<DirectArrow>(new DirectArrow(element));
    if (reader == Reader::Tutorial && element.Has("panel"))
        message.panelPicture = LookUpTexture(element, "panel", element.GetString("panel"));
    if (reader == Reader::Dialog) {
        if (const ElementReader onClose = element.FindChild("OnClose")) {
            message.hasOnClose = true;
            message.onCloseReceiver = onClose.GetString("receiver");
            message.onCloseMessage = onClose.GetString("message");
        }
        message.buttonKind = element.GetBoolOrDef("singleOk", false) ? "ok" : "continue";
    }

    const int textHeight = FontHeight(DIALOG_TEXT_FONT);
    // One text height more than the lines. Example: 3 lines at 20 give 80; 2 description lines at
    // 18 add 36 plus a 20 gap, making 136; buttons add 70, making 206.
    int height = textHeight * static_cast<int>(message.textLines.size() + 1);
    if (!message.descLines.empty())
        height += FontHeight(DIALOG_DESC_FONT) * static_cast<int>(message.descLines.size()) + textHeight;
    const size_t rects = message.transparentRects.size();
    // Button room is kept for a question, for exactly one transparent rectangle, or for a dialog
    // message with none. A tutorial message without rectangles, or any message with two or more,
    // gets the smaller margin.
    const bool buttons = message.twoButton || rects == 1 || (reader == Reader::Dialog && rects == 0);
    height += buttons ? ROOM_FOR_BUTTONS : ROOM_WITHOUT_BUTTONS;
    // Never shorter than minHeight, so the panel is never drawn shorter than its picture.
    message.height = std::max(height, minHeight);
    return message;
}

}  // namespace

DialogMessage ReadTutorialMessage(const ElementReader& element, int minHeight) {
    return Read(element, minHeight, Reader::Tutorial);
}

DialogMessage ReadDialogMessage(const ElementReader& element, int minHeight) {
    return Read(element, minHeight, Reader::Dialog);
}

void CreatePanelMesh(DialogMessage& message, const UsingPointer<Texture>& panelPicture) {
    const int rows = 6;
    message.panel = ObjectSmartPointer<TextureMesh>(new TextureMesh(panelPicture, 1, rows, 1.0f, 1.0f));
    TextureMesh& mesh = *message.panel.operator->();
    // Only "custo" is mirrored, but both speakers get the lifted top row.
    const bool mirrored = message.pers == "custo";
    const bool lifted = mirrored || message.pers == "jenni";
    if (mirrored) {
        // Writing each row's right grid point to the left vertex, and the reverse, flips the
        // picture horizontally; the unchanged grid points serve as the source.
        for (int j = 0; j <= rows; ++j) {
            const FPoint left = mesh.GetGridPoint(0, j);
            const FPoint right = mesh.GetGridPoint(1, j);
            mesh.GetPosition(0, j) = right;
            mesh.GetPosition(1, j) = left;
        }
    }
    for (int i = 0; i <= 1; ++i) {
        if (lifted) {
            // The top row is moved to the bottom row's y plus the message height.
            const FPoint bottom = mesh.GetPosition(i, 0);
            mesh.GetPosition(i, rows) = FPoint(bottom.GetX(), bottom.GetY() + static_cast<float>(message.height));
        }
        // The row below the top is pulled back to one sixth of the mesh height under the top,
        // using integer division, so only the cell beneath it stretches. Example: mesh height 120
        // and message height 200 from a bottom of 0 put the top at 200 and this row at 180.
        const FPoint top = mesh.GetPosition(i, rows);
        mesh.GetPosition(i, rows - 1) =
            FPoint(top.GetX(), top.GetY() - static_cast<float>(mesh.GetRectangle().height / rows));
    }
}
