/*
 * Reads the stretch settings, brings them into range and computes three screen/texture strip pairs
 * once, at construction, so Draw only replays them. Strip 0 covers the rows up to row y, strip 1
 * stretches row y over the stretch value, and strip 2 covers the rest. Together they span h +
 * stretch - 1 units.
 */
#include "gui/pictures/VerticalStretchTextureControl.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "gui/pictures/PictureLookup.h"

VerticalStretchTextureControlData VerticalStretchTextureControlData::Read(const ElementReader& reader) {
    VerticalStretchTextureControlData data;
    data.textureId = reader.GetChild("texture").GetString("textureId");
    const ElementReader stretch = reader.GetChild("stretch");
    data.y = ReadCoordinate(stretch, "y");
    data.stretch = stretch.GetInt("value");
    return data;
}

VerticalStretchTextureControl::VerticalStretchTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const VerticalStretchTextureControlData data = VerticalStretchTextureControlData::Read(reader);
    _texture = LookUpTexture(reader.FindChild("texture"), "textureId", data.textureId);
    if (_texture == NULL) return;
    const Rect rect = _texture->GetRectangle();
    _y = data.y;
    _stretch = data.stretch;
    const ElementReader stretch = reader.FindChild("stretch");
    if (!(0 <= _y && _y < rect.height - 1)) {
        stretch.ReportFault("y", "0 <= _y && _y < _texture->GetRectangle().height - 1");
        // A row out of range moves to the nearest valid one: for height 10, y = 12 becomes 8 and y
        // = -3 becomes 0; a picture under 2 rows always gets 0.
        _y = _y < 0 || rect.height < 2 ? 0 : rect.height - 2;
    }
    if (!(_stretch >= 0)) {
        stretch.ReportFault("value", "_stretch >= 0");
        _stretch = 0;
    }
    const Point screen = GetScreenPos();
    const float px = static_cast<float>(screen.x);
    const float py = static_cast<float>(screen.y);
    const float w = static_cast<float>(rect.width);
    const float h = static_cast<float>(rect.height);
    const float y = static_cast<float>(_y);
    const float s = static_cast<float>(_stretch);
    _strips[0] = {FloatRect(px, px + w, py, py + y), FloatRect(0.0f, 1.0f, 0.0f, (y + 1) / h)};
    // For h = 10, y = 3 and stretch 5 at screen y 0: strip 0 spans 0..3, strip 1 spans 3..8
    // showing only row 3, and strip 2 spans 8..14.
    _strips[1] = {FloatRect(px, px + w, py + y, py + y + s), FloatRect(0.0f, 1.0f, y / h, (y + 1) / h)};
    _strips[2] = {FloatRect(px, px + w, py + y + s, py + s + h - 1), FloatRect(0.0f, 1.0f, (y + 1) / h, 1.0f)};
}

void VerticalStretchTextureControl::Draw() {
    if (_texture == NULL) return;
    for (const Strip& strip : _strips) _texture->DrawFloatRect(strip.rect, strip.texture);
}
