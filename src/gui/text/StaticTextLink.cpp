/*
 * Builds a clickable run out of two spans of the same text, one per font, and switches which one
 * is shown from the mouse passes. MouseMove hit-tests the shown span, then asks the PressCapture
 * who holds the press to pick the span and the cursor. MouseDown takes the press only while the
 * link is lit, and MouseUp sends the message to the receiver when the release ends the press it
 * holds and the link is still lit. Since the width follows the shown span, a switch made in
 * MouseMove shows in the line's width from the next measure.
 */
#include "gui/text/StaticTextLink.h"

#include "core/convert/Int.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

namespace {

// Takes the attribute out of the map; a missing one is reported and gives "".
std::string TakeRequired(std::map<std::string, std::string>& map, const std::string& name) {
    auto i = map.find(name);
    if (!CHECK(i != map.end())) return std::string();
    std::string value = i->second;
    map.erase(i);
    return value;
}

void PlaySample(const std::string& name) {
    // An empty sound name plays nothing.
    if (!name.empty()) Sound::soundSystem.PlaySamplePanned(name, Sound::SoundSample::NO_PAN, false);
}

}  // namespace

StaticTextLink::StaticTextLink(
    const std::string& text, const std::string& attributes, const ObjectSmartPointer<TextFormat>& format)
    : StaticTextSpanOrLink(text) {
    std::map<std::string, std::string> map = ParseAttributes(attributes);
    // yShift goes into the shared format before the fonts are chosen, so both spans carry it.
    ObjectSmartPointer<TextFormat> f = format;
    auto shift = map.find("yShift");
    if (shift != map.end()) {
        _yShift = Int::Parse(shift->second);
        f = f->ChangeDy(_yShift);
        map.erase(shift);
    }
    const std::string normalFontName = TakeRequired(map, "normalFontName");
    // The spans get no attributes of their own, so their fonts come only from these two names.
    _normalSpan = ObjectSmartPointer<StaticTextSpan>(new StaticTextSpan(text, "", f->ChangeFont(normalFontName)));
    const std::string activeFontName = TakeRequired(map, "activeFontName");
    _activeSpan = ObjectSmartPointer<StaticTextSpan>(new StaticTextSpan(text, "", f->ChangeFont(activeFontName)));
    _currentSpan = _normalSpan;
    _receiver = TakeRequired(map, "receiver");
    _message = TakeRequired(map, "message");
    _activeSound = TakeRequired(map, "activeSound");
    _pressedSound = TakeRequired(map, "pressedSound");
    // Whatever is left after the known names were taken out is reported.
    if (!map.empty()) ASSERT(false);
}

void StaticTextLink::MouseMove(Point& pen, ObjectWeakPointer<MouseMoveEvent> event, bool& over) {
    // The shown span moves the pen left over its width and sets over; this comes first because
    // every branch below depends on over.
    _currentSpan->MouseMove(pen, event, over);
    const ObjectSmartPointer<StaticTextSpan> previous = _currentSpan;
    // A press taken from the link while it did not see the moves (its screen hid it) is reported
    // once and forgotten, rather than on every move to come.
    const PressCapture::Holder holder = _press.Confirm(*event.operator->());
    if (holder == PressCapture::THIS_CONTROL) {
        if (over) {
            event->RequestPressedCursor();
            _currentSpan = _activeSpan;
        } else {
            _currentSpan = _normalSpan;
        }
    } else if (holder == PressCapture::ANOTHER_CONTROL) {
        // Another control holds the press: the link lies under the mouse all the same.
        if (!event->IsMouseHandled() && over) event->SetMouseHandled();
        _currentSpan = _normalSpan;
    } else {
        if (!event->IsMouseHandled() && over) {
            event->SetMouseHandled();
            event->RequestActiveCursor();
            _currentSpan = _activeSpan;
        } else {
            _currentSpan = _normalSpan;
        }
    }
    // The held objects are compared, so a sound plays only on the step from normal to active, not
    // while the link stays lit.
    if (previous.operator->() == _normalSpan.operator->() && _currentSpan.operator->() == _activeSpan.operator->())
        PlaySample(_press.IsHeld() ? _pressedSound : _activeSound);
}

void StaticTextLink::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // IsActive reflects the last move, so a press is taken only by a link the mouse was over in
    // the last pass.
    if (_press.IsFree(*down) && IsActive()) {
        _press.Take(*down);
        PlaySample(_pressedSound);
    }
}

void StaticTextLink::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL)) return;
    // Release comes first, so a held press is let go even when the link is no longer lit; only
    // then is the message sent.
    if (_press.Release(*up) && IsActive()) SendMessage(_receiver, _message);
}
