/*
 * A tab that draws one of three pictures (front, rear or active) beneath its children and changes
 * state with mouse moves. A rear tab under an unhandled mouse becomes active, and an active tab
 * drops back to rear when the mouse leaves its picture or the move is handled elsewhere. Hit tests
 * check the opacity of a picture at the mouse position remembered by the last MouseMove. _press
 * tracks which control holds a button press: MouseDown takes it over the front or active picture,
 * and MouseUp releases it.
 */
#include "gui/tabs/OneTabControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/pictures/PictureLookup.h"

OneTabControl::OneTabControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {
    const ElementReader textures = ElementReader(xe).GetChild("textures");
    // Each picture is looked up by the text of its id attribute; the attribute name is passed
    // along with it.
    _frontTexture = LookUpTexture(textures, "frontId", textures.GetString("frontId"));
    _rearTexture = LookUpTexture(textures, "rearId", textures.GetString("rearId"));
    _activeTexture = LookUpTexture(textures, "activeId", textures.GetString("activeId"));
}

// An opaque-pixel hit test of the texture as drawn at the tab's screen position.
bool OneTabControl::IsMouseIn(const UsingPointer<Texture>& texture) {
    return IsOpaqueAt(texture, GetMousePos(), GetScreenPos());
}

bool OneTabControl::IsMouseInFrontTexture() { return IsMouseIn(_frontTexture); }
bool OneTabControl::IsMouseInRearTexture() { return IsMouseIn(_rearTexture); }
bool OneTabControl::IsMouseInActiveTexture() { return IsMouseIn(_activeTexture); }

void OneTabControl::Draw() {
    // The picture goes first so that the children draw over it.
    DrawPicture();
    FixedChildrenListControl::Draw();
}

void OneTabControl::DrawOutside(const Rect& cover) {
    // Same order as Draw; the children draw through DrawChildrenOutside with the given cover.
    DrawPicture();
    DrawChildrenOutside(cover);
}

// Keeps the child cover with the largest area, multiplying in 64 bits so that width times height
// cannot overflow. E.g. 100x50 against 60x90 is 5000 against 5400, so the second wins; on a tie
// the one found first stays. With no opaque child it returns false and leaves *cover untouched.
bool OneTabControl::GetPageCover(Rect* cover) {
    bool found = false;
    for (const ObjectSmartPointer<Control>& child : GetChildren()) {
        Rect own;
        if (!child->GetOpaqueCover(&own)) continue;
        if (!found || int64_t(own.width) * own.height > int64_t(cover->width) * cover->height) *cover = own;
        found = true;
    }
    return found;
}

void OneTabControl::DrawPicture() {
    // Stays null for a state outside the three, so nothing is drawn after the assert.
    const UsingPointer<Texture>* current = nullptr;
    switch (_tabState) {
        case FRONT_STATE:
            current = &_frontTexture;
            break;
        case REAR_STATE:
            current = &_rearTexture;
            break;
        case ACTIVE_STATE:
            current = &_activeTexture;
            break;
        default:
            ASSERT(false);
            break;
    }
    // A missing picture was reported where it was named; the children still show.
    if (current != nullptr && CHECK_AS(*current != NULL, "currentTexture != NULL")) (*current)->Draw(GetScreenPos());
}

void OneTabControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Saved first, so that every hit test below uses this move's position.
    RememberMousePos(move->GetMousePos());
    // Children see the move first, so one of them can mark it handled and keep the tab from
    // lighting.
    FixedChildrenListControl::MouseMove(event);

    const PressCapture::Holder holder = _press.Confirm(*move);
    // While this tab holds the press, a move changes nothing about its state.
    if (holder == PressCapture::THIS_CONTROL) return;
    // While another control holds the press, the tab only absorbs moves over its own picture and
    // never lights up.
    if (holder == PressCapture::ANOTHER_CONTROL) {
        if (move->IsMouseHandled()) return;
        switch (_tabState) {
            case FRONT_STATE:
                if (IsMouseInFrontTexture()) move->SetMouseHandled();
                break;
            case REAR_STATE:
                if (IsMouseInRearTexture()) move->SetMouseHandled();
                break;
            default:
                // Lit while another control holds the press: reported, and back to the rear.
                ASSERT(false);
                _tabState = REAR_STATE;
                break;
        }
        return;
    }

    // A move already handled elsewhere counts as not over this tab.
    const bool free = !move->IsMouseHandled();
    switch (_tabState) {
        case FRONT_STATE:
            if (free && IsMouseInFrontTexture()) move->SetMouseHandled();
            break;
        case REAR_STATE:
            if (free && IsMouseInRearTexture()) {
                move->SetMouseHandled();
                move->RequestActiveCursor();
                // E.g. a move from outside onto the rear picture lights the tab and asks for the
                // active cursor.
                _tabState = ACTIVE_STATE;
            }
            break;
        case ACTIVE_STATE:
            if (free && IsMouseInActiveTexture()) {
                move->SetMouseHandled();
                move->RequestActiveCursor();
            } else {
                // Leaving the active picture, or a move handled elsewhere, drops the tab back to
                // rear.
                _tabState = REAR_STATE;
            }
            break;
        default:
            ASSERT(false);
            break;
    }
}

void OneTabControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // Children get the press first; the tab takes it only while _press reports it free.
    FixedChildrenListControl::MouseDown(event);
    if (!_press.IsFree(*down)) return;
    switch (_tabState) {
        case FRONT_STATE:
            if (!IsMouseInFrontTexture()) break;
            _press.Take(*down);
            break;
        case ACTIVE_STATE:
            // Active means the last move was over the active picture, so the press is taken
            // without a new hit test.
            ASSERT(IsMouseInActiveTexture());
            _press.Take(*down);
            break;
        case REAR_STATE:
            // A move comes before every press, and it lights a rear tab under the mouse.
            ASSERT(!IsMouseInRearTexture());
            break;
        default:
            ASSERT(false);
            break;
    }
}

void OneTabControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    FixedChildrenListControl::MouseUp(event);
    // Release runs after the children and regardless of the tab's state, so a press this tab took
    // ends here.
    _press.Release(*up);
}
