#include "gui/periphery/ScreenCopyControl.h"

#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/OldTexture.h"

ScreenCopyControl::ScreenCopyControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), _copy(new OldTexture()) {
    const ElementReader reader(xe);
    _width = reader.GetSize("width");
    _height = reader.GetSize("height");
    Render::device.CopyScreenToTexture(_copy.get());
}

ScreenCopyControl::~ScreenCopyControl() {
    RenderDevice& device = Render::device;
    device.RemoveDefaultPoolTexture(_copy.get());
    // No stage may keep a texture that is gone.
    if (_copy->_tex != 0 && device.GetBoundTexture() == _copy->_tex) device.UnbindTexture();
    device.ReleaseTexture(*_copy);
}

void ScreenCopyControl::Draw() {
    if (_copy->_tex == 0) return;
    RenderDevice& device = Render::device;
    // The copy spans the whole screen: on a wide one the game area has bars on both sides.
    const Rect area = device.GetScreenRect();
    const float total = float(2 * area.x + area.width);
    const Point p = GetScreenPos();
    device.BindTexture(*_copy);
    // The copy's first row is the top of the screen.
    device.DrawTexturedRect(
        Rect(p.x, p.y, _width, _height), float(area.x) / total, float(area.x + area.width) / total, 1.0f, 0.0f);
}
