/*
 * Implements the one-line text field around a static focus holder shared by all fields. A field
 * takes the focus when pressed, when told "capture focus", or whenever it asks while nobody holds
 * it, and it gives it up only in its destructor. Key and character events arrive as kinds of move
 * event, so MouseMove both follows the press and passes them to OnKey and OnChar. Text is kept in
 * UTF-8, the cursor counts characters, widths come from the render device's font, and Update
 * advances the blink phase that Draw turns into the cursor's alpha.
 */
#include "gui/inputs/EditControl.h"

#include "core/convert/CodePage.h"
#include "core/convert/String.h"
#include "core/convert/Utf8String.h"
#include "core/convert/Utils.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"
#include "gui/inputs/InputData.h"

#include <cmath>

// Null while no field holds the focus; the holder's destructor resets it.
EditControl* EditControl::_focusHolder = nullptr;

namespace {

// Windows virtual-key codes of the editing keys OnKey handles.
constexpr int VK_BACK = 8;
constexpr int VK_END = 35;
constexpr int VK_HOME = 36;
constexpr int VK_LEFT = 37;
constexpr int VK_RIGHT = 39;
constexpr int VK_DELETE = 46;

// Each step decodes one code point and advances i past it; duplicates collapse in the set.
std::set<int> CodePoints(const std::string& utf8) {
    std::set<int> codes;
    for (size_t i = 0; i < utf8.size();) codes.insert(utils::DecodeUtf8Char(utf8, i));
    return codes;
}

}  // namespace

EditControl::EditControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    const EditControlData data = EditControlData::Read(reader);
    _width = data.width;
    _fontName = data.fontName;
    if (!_fontName.empty() && !Render::device.DoesFontExist(_fontName))
        reader.FindChild("font").ReportFault("name", "Render::device.DoesFontExist(_fontName)");
    _cursorWidth = data.cursorWidth;
    _cursorColor = data.cursorColor;
    _disallowedSymbols = CodePoints(data.disallowedSymbols);
    _align = data.align;
    // Called for its side effect: a field built while nobody holds the focus takes it.
    IsFocusCaptured();
    _isPassword = data.isPassword;
}

EditControl::~EditControl() {
    if (_focusHolder == this) _focusHolder = nullptr;
}

bool EditControl::IsFocusCaptured() {
    if (_focusHolder == nullptr) _focusHolder = this;
    return _focusHolder == this;
}

// One star per character, not per byte, so a multi-byte character still shows one star.
std::string EditControl::Shown(const std::string& value) const {
    return _isPassword ? std::string(size_t(utils::Utf8_StringLength(value)), '*') : value;
}

int EditControl::Width(const std::string& text) const {
    if (!Render::device.DoesFontExist(_fontName)) return 0;
    return Render::device.GetFontStringWidth(text, _fontName);
}

int EditControl::FontHeight() const {
    return Render::device.DoesFontExist(_fontName) ? Render::device.GetFontHeight(_fontName) : 0;
}

bool EditControl::HitTest() {
    const Point screen = GetScreenPos();
    int mx = GetMousePos().x - screen.x;
    const int my = GetMousePos().y - screen.y;
    // A centred field (align 2) spans half its width on each side of its position. E.g. width 100
    // and the mouse 30 left of the position give mx 20, which is inside.
    if (_align == 2) mx += _width / 2;
    return 0 <= mx && mx < _width && 0 <= my && my < FontHeight();
}

void EditControl::CheckCursor() const { ASSERT(0 <= _cursorPos && _cursorPos <= utils::Utf8_StringLength(_value)); }

void EditControl::PlaceCursorAtMouse() {
    // Only a field that holds the focus, or takes a free one here, moves its cursor.
    if (!CHECK(IsFocusCaptured())) return;
    const std::string shown = Shown(_value);
    int m = GetMousePos().x - GetScreenPos().x;
    // Centred text is drawn starting half its own width left, as in Draw, so the mouse offset is
    // shifted by the same amount.
    if (_align == 2) m += Width(shown) / 2;
    const int length = utils::Utf8_StringLength(shown);
    int bestPos = 0;
    int bestDistance = -1;
    // Tries every character boundary and keeps the one whose prefix width is nearest the mouse.
    // E.g. prefix widths 0, 8 and 16 with the mouse at 11 give distances 11, 3 and 5, so the
    // cursor goes to 1.
    for (int k = 0; k <= length; ++k) {
        const int d = Math::abs(Width(utils::Utf8_Substr(shown, 0, k)) - m);
        if (bestDistance < 0 || d < bestDistance) {  // a tie keeps the smaller k
            bestDistance = d;
            bestPos = k;
        }
    }
    _cursorPos = bestPos;
}

void EditControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // A press outside the field, or one that is not free, neither captures nor moves the focus.
    if (!_press.IsFree(*down) || !HitTest()) return;
    _press.Take(*down);
    _focusHolder = this;
}

void EditControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (CHECK(up != NULL)) _press.Release(*up);
}

void EditControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    RememberMousePos(move->GetMousePos());
    const PressCapture::Holder holder = _press.Confirm(*move);
    // While this field holds the press, the cursor follows the mouse even outside the field.
    if (holder == PressCapture::THIS_CONTROL) {
        PlaceCursorAtMouse();
        move->RequestTextCursor();
    } else if (holder == PressCapture::ANOTHER_CONTROL) {
        if (!move->IsMouseHandled() && HitTest()) move->SetMouseHandled();
    } else {
        if (!move->IsMouseHandled() && HitTest()) {
            move->SetMouseHandled();
            move->RequestTextCursor();
        }
    }
    // The mouse part of the event is handled above, before any key or character it carries.
    if (KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(move)) {
        OnKey(*key);
    } else if (CharEvent* character = dynamic_cast<CharEvent*>(move)) {
        OnChar(*character);
    }
}

void EditControl::OnKey(KeyDownEvent& key) {
    // A key already taken, or a field without the focus, leaves the event untouched.
    if (key.IsKeyHandled() || !IsFocusCaptured()) return;
    const int length = utils::Utf8_StringLength(_value);
    CheckCursor();
    switch (key.GetKeyCode()) {
        // Backspace removes the character before the cursor and steps back. Delete removes the one
        // at the cursor and stays.
        case VK_BACK:
            if (_cursorPos > 0) {
                _value = utils::Utf8_Erase(_value, _cursorPos - 1, 1);
                --_cursorPos;
            }
            break;
        case VK_END:
            _cursorPos = length;
            break;
        case VK_HOME:
            _cursorPos = 0;
            break;
        case VK_LEFT:
            if (_cursorPos > 0) --_cursorPos;
            break;
        case VK_RIGHT:
            if (_cursorPos < length) ++_cursorPos;
            break;
        case VK_DELETE:
            if (_cursorPos < length) _value = utils::Utf8_Erase(_value, _cursorPos, 1);
            break;
        default:
            return;  // left for other controls
    }
    CheckCursor();
    key.SetKeyHandled();
}

void EditControl::OnChar(CharEvent& character) {
    if (character.IsCharHandled() || !IsFocusCaptured()) return;
    // The char code is one byte of the code page, converted to UTF-8 before any check.
    const std::string typed = utils::ToUtf8(std::string(1, char(character.GetCharCode())), GetCodePage());
    // A byte the code page leaves undefined is no character.
    if (typed.empty()) return;
    size_t at = 0;
    // Only the first code point of the converted text is compared with the forbidden set.
    if (_disallowedSymbols.count(utils::DecodeUtf8Char(typed, at)) != 0) return;
    CheckCursor();
    const std::string changed = utils::Utf8_Insert(_value, _cursorPos, typed);
    // In a password field the stars always widen, so the real text's width also decides whether
    // the font draws the character.
    const int shownWidth = Width(Shown(_value));
    const int changedShownWidth = Width(Shown(changed));
    // A character the font does not draw (a control character among them) is not typed.
    if (changedShownWidth == shownWidth || Width(changed) == Width(_value)) return;
    // The limit is on the shown text. E.g. width 100 and stars 8 wide hold 12 characters (96), not
    // 13 (104).
    if (changedShownWidth <= _width) {
        _value = changed;
        ++_cursorPos;
        CheckCursor();
    }
    // A full field swallows the character all the same.
    character.SetCharHandled();
}

void EditControl::Draw() {
    const Point screen = GetScreenPos();
    const std::string shown = Shown(_value);
    int x = screen.x;
    if (_align == 2) x -= Width(shown) / 2;
    if (Render::device.DoesFontExist(_fontName)) {
        Render::device.SetCurrentFont(_fontName);
        Render::device.PrintString(FPoint(x, screen.y), shown, 1.0f, 0, false);
    }
    if (!_isCursorEnabled || !IsFocusCaptured()) return;
    CheckCursor();
    // The bar stands after the shown prefix of _cursorPos characters and is as tall as the font.
    const int cx = x + Width(utils::Utf8_Substr(shown, 0, _cursorPos));
    // A triangle over the period: 0 up to 1 and back.
    const float a = 2.0f * _cursorTime > 1.0f ? 2.0f - 2.0f * _cursorTime : 2.0f * _cursorTime;
    // E.g. phase 0.25 and phase 0.75 both give alpha 0.5, and phase 0.5 gives 1.
    AlphaScope alpha(Render::device, a);
    ColorScope color(Render::device, _cursorColor);
    TextureOffScope flat(Render::device);
    Render::device.DrawRect(cx, screen.y, _cursorWidth, FontHeight());
}

void EditControl::Update(float dt) {
    // A step that is not forward, or not a number, is reported and skipped.
    if (!CHECK(dt > 0.0f)) return;
    // The phase advances by dt over the period and keeps only its fraction. E.g. 0.9 plus 0.3
    // gives 1.2, which becomes 0.2.
    _cursorTime += dt / _cursorPeriod;
    _cursorTime -= std::floor(_cursorTime);
    // Rounding can bring a phase just below 1 up to it.
    if (!(0.0f <= _cursorTime && _cursorTime < 1.0f)) _cursorTime = 0.0f;
}

void EditControl::AcceptMessage(std::string message) {
    // The rest of the message becomes the value unchecked against forbidden characters and width,
    // and the cursor moves to its end.
    if (String::IsHeadCut(message, "set value ")) {
        _value = message;
        _cursorPos = utils::Utf8_StringLength(_value);
    } else if (message == "disable cursor") {
        // These messages expect a change of state; a repeat trips the assertion but still sets the
        // flag.
        ASSERT(_isCursorEnabled);
        _isCursorEnabled = false;
    } else if (message == "enable cursor") {
        ASSERT(!_isCursorEnabled);
        _isCursorEnabled = true;
    } else if (message == "capture focus") {
        _focusHolder = this;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

std::string EditControl::AcceptMessageReply(std::string message) {
    if (message == "get value") return _value;
    return MessageReceiver::AcceptMessageReply(message);
}
