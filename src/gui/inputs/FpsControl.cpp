/*
 * Counts frames over each second of update time and keeps the last full second's count as text.
 * The text is drawn in the configured font only while a global persistent bool, read at every
 * draw, is true.
 */
#include "gui/inputs/FpsControl.h"

#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/window/ComingChanges.h"
#include "gui/inputs/InputData.h"

FpsControl::FpsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const FpsControlData data = FpsControlData::Read(reader);
    _isVisible = ObjectSmartPointer<PermanentVariableOrDef<Global, bool>>(
        new PermanentVariableOrDef<Global, bool>(data.variableName, data.defaultValue));
    _fontName = data.fontName;
    if (!_fontName.empty() && !Render::device.DoesFontExist(_fontName))
        reader.FindChild("font").ReportFault("name", "Render::device.DoesFontExist(_fontName)");
}

void FpsControl::Update(float dt) {
    ASSERT(0.0f <= _thisSecondTime && _thisSecondTime < 1.0f);
    // A step that is not forward (or not a number) would keep the second from ever closing.
    if (!CHECK(dt > 0.0f)) return;
    _thisSecondTime += dt;
    // E.g. 0.95 plus a step of 0.1 gives 1.05: the count becomes the text and 0.05 carries over.
    if (_thisSecondTime >= 1.0f) {
        _text = Int::ToString(_frameCount);
        _frameCount = 0;
        while (_thisSecondTime >= 1.0f) _thisSecondTime -= 1.0f;
        ASSERT(0.0f <= _thisSecondTime && _thisSecondTime < 1.0f);
    }
    // Passes on the time left until this second closes and the text changes.
    ComingChanges::Announce(1.0f - _thisSecondTime);
    // Counted after the reset, so the frame that closes a second counts toward the next.
    ++_frameCount;
}

void FpsControl::Draw() {
    // A missing font was reported when the control was built.
    if (!_isVisible->GetValue() || !Render::device.DoesFontExist(_fontName)) return;
    Render::device.SetCurrentFont(_fontName);
    Render::device.PrintString(GetScreenPos(), _text, 1.0f, 1, false);
}
