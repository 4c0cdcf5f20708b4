/*
 * Builds and draws the video-memory read-out. The constructor reads the "variable" and "font"
 * children once. Each Draw asks GetText for a fresh string, which checks the variable and reads
 * the device's current count, so nothing is kept between frames.
 */
#include "gui/periphery/VideoMemoryControl.h"

#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "gui/periphery/DisplayText.h"

VideoMemoryControl::VideoMemoryControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const ElementReader variable = reader.GetChild("variable");
    const std::string name = variable.GetString("name");
    const bool defaultValue = variable.GetBool("defaultValue");
    // Without a name there is nothing to follow: the read-out stays hidden.
    if (!name.empty())
        _variable = ObjectSmartPointer<PermanentVariableOrDef<Global, bool>>(
            new PermanentVariableOrDef<Global, bool>(name, defaultValue));
    const ElementReader font = reader.GetChild("font");
    _fontName = font.GetString("name");
    if (font.Has("name")) CheckDisplayFont(_fontName, font, "name");
}

std::string VideoMemoryControl::GetText() {
    // A control built without a variable name has a null _variable and never shows. Otherwise the
    // variable's value is read on every call, so a change shows on the next frame.
    if (_variable == NULL || !_variable->GetValue()) return std::string();
    return "Video: " + std::to_string(Render::device.GetUsedVideoMemory()) + "Mb";
}

void VideoMemoryControl::Draw() {
    const std::string text = GetText();
    if (!text.empty()) PrintDisplayText(_fontName, GetScreenPos(), text, 1);
}
