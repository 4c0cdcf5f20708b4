#pragma once
#include "core/math/Color.h"
#include "core/messages/MessageReceiver.h"
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"

#include <set>
#include <string>

class CharEvent;
class KeyDownEvent;

// The one-line text field of the screens (player names and the like). It shows its text in a
// bitmap font, left-aligned or centred on its position, with a blinking bar cursor; it takes
// characters and the editing keys only while it holds the program's one input focus. The focus
// goes to the first field that asks for it (when it is built, drawn or typed into while nobody
// holds it), to a field that is pressed, and to one told "capture focus"; it is given up only
// when its holder goes. A field refuses its forbidden characters and any character that would
// make the shown text wider than the field, can show stars in place of its text, and lets the
// mouse place the cursor (at the nearest character boundary, also while dragging).
//
// Typed characters come as bytes of the settings' code page and are kept in UTF-8; positions
// count characters. Messages: "set value <text>" (taken as it is, cursor at the end), "disable
// cursor", "enable cursor", "capture focus"; the question "get value" answers the text.
class EditControl : public Control, public MessageReceiver, public MousePosRememberer {
public:
    EditControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    ~EditControl() override;

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    // Moves; keys and characters too.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;
    std::string AcceptMessageReply(std::string message) override;

    // True when this field holds the focus; when nobody does, this one takes it.
    bool IsFocusCaptured();

    const std::string& GetValue() const { return _value; }
    int GetCursorPos() const { return _cursorPos; }
    // The field that holds the focus, or null.
    static EditControl* GetFocusHolder() { return _focusHolder; }

private:
    // The text as it is drawn: the value, or a star per character.
    std::string Shown(const std::string& value) const;
    // Unscaled width in the field's font; 0 while the font is not loaded (reported when built).
    int Width(const std::string& text) const;
    int FontHeight() const;
    bool HitTest();
    void PlaceCursorAtMouse();
    void OnKey(KeyDownEvent& key);
    void OnChar(CharEvent& character);
    void CheckCursor() const;

    int _width = 0;
    std::string _fontName;
    std::string _value;
    int _cursorPos = 0;
    float _cursorTime = 0.0f;
    float _cursorPeriod = 1.0f;
    int _cursorWidth = 0;
    Color _cursorColor;
    bool _isCursorEnabled = true;
    PressCapture _press;
    // The code points that are never typed into the field.
    std::set<int> _disallowedSymbols;
    int _align = 2;
    bool _isPassword = false;

    static EditControl* _focusHolder;
};
