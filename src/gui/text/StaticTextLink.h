#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "gui/framework/input/PressCapture.h"
#include "gui/text/StaticTextSpan.h"

#include <string>

// Clickable text: "{link normalFontName='..' activeFontName='..' receiver='..' message='..'
// activeSound='..' pressedSound='..' yShift='..'}text{/link}" (all but yShift required). It shows
// the active font while the mouse is over it and no other control took the move, plays the
// active sound when it lights up (the pressed sound when it lights up again while it holds the
// press), takes the press while lit, and sends the message when the press is released over it.
// Its width follows the font it shows; it takes the line's scale and the default colour.
class StaticTextLink : public StaticTextSpanOrLink {
public:
    StaticTextLink(
        const std::string& text, const std::string& attributes, const ObjectSmartPointer<TextFormat>& format);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event, bool& over) override;
    void Measure(int& width) override { _currentSpan->Measure(width); }
    void Draw(Point& pen) override { _currentSpan->Draw(pen); }
    void AddPoints(std::vector<FPoint>& points, Point& pen) override { _currentSpan->AddPoints(points, pen); }

    bool IsActive() const { return _currentSpan.operator->() == _activeSpan.operator->(); }
    bool IsMouseCapturedByThis() const { return _press.IsHeld(); }
    const ObjectSmartPointer<StaticTextSpan>& GetCurrentSpan() const { return _currentSpan; }

private:
    std::string _receiver;
    std::string _message;
    ObjectSmartPointer<StaticTextSpan> _normalSpan;
    ObjectSmartPointer<StaticTextSpan> _activeSpan;
    ObjectSmartPointer<StaticTextSpan> _currentSpan;
    PressCapture _press;
    std::string _activeSound;
    std::string _pressedSound;
    int _yShift = 0;
};
