/*
 * Lets a developer step the game's time scale through the scales listed in the element, with Pause
 * and Scroll Lock. The chosen value is written to a global "temp:" variable that starts at 1 when
 * not yet defined. MouseMove receives the key-down events, Advance walks an index over the values,
 * and Draw prints the current scale's text unless the index is 0.
 */
#include "gui/inputs/TimeScaleControl.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/inputs/InputData.h"

namespace {

constexpr int VK_PAUSE = 0x13;
constexpr int VK_SCROLL = 0x91;

// "dev" as it is stored, true when it is not (without storing it).
bool IsDeveloper() { return !PermanentStorage::IsGlobalNameDefined("dev") || PermanentStorage::GetGlobalBool("dev"); }

}  // namespace

TimeScaleControl::TimeScaleControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), _timeScale(new PermanentVariableOrDef<Global, float>("temp:Time scale", 1.0f)) {
    const ElementReader reader(xe);
    const TimeScaleControlData data = TimeScaleControlData::Read(reader);
    _fontName = data.fontName;
    _scales = data.scales;
    _values = data.values;
    if (!_fontName.empty() && !Render::device.DoesFontExist(_fontName))
        reader.FindChild("font").ReportFault("name", "Render::device.DoesFontExist(_fontName)");
}

// Pause moves to the next scale not above 1, and Scroll Lock to the next scale not below 1; both
// wrap to index 0. For example, with values 1, 0.5, 2 and 0.25 starting at 0, Pause gives 0.5,
// then 0.25 (skipping 2), then 1, while Scroll Lock from 0 gives 2.
void TimeScaleControl::Advance(bool slowDown) {
    const int count = int(_values.size());
    if (count == 0) return;  // reported when built
    // A list whose first scale is not 1 (reported) could otherwise hold no scale that ends the
    // walk: the first one always does.
    do {
        _index = (_index + 1) % count;
    } while (_index != 0 && (slowDown ? _values[size_t(_index)] > 1.0f : _values[size_t(_index)] < 1.0f));
    _timeScale->SetValue(_values[size_t(_index)]);
}

void TimeScaleControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    KeyDownEvent* key = dynamic_cast<KeyDownEvent*>(event.GetIfAlive());
    if (key == nullptr || key->IsKeyHandled()) return;
    const int code = key->GetKeyCode();
    // Outside developer mode both keys are left unhandled for later controls.
    if ((code != VK_PAUSE && code != VK_SCROLL) || !IsDeveloper()) return;
    Advance(code == VK_PAUSE);
    key->SetKeyHandled();
}

void TimeScaleControl::Draw() {
    // Nothing is printed at index 0 or when the font is missing. Otherwise the text shown is the
    // attribute as written, not the parsed float.
    if (_index == 0 || !Render::device.DoesFontExist(_fontName)) return;
    Render::device.SetCurrentFont(_fontName);
    Render::device.PrintString(GetScreenPos(), "time scale " + _scales[size_t(_index)], 1.0f, 1, false);
}
