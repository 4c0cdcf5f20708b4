/*
 * Builds a ButtonSet's nine pictures and tracks the selected tab (_value) and the lit band
 * (_hoveredBand). Each picture change shows _textures[_value][_hoveredBand]. BandAt maps a point
 * to a band using the pixels of picture [0][0] and the band height. Hit tests, moves and presses
 * all go through BandAt.
 */
#include "gui/basebuttons/ButtonSet.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/basebuttons/BaseButtonData.h"
#include "gui/pictures/PictureLookup.h"

ButtonSet::ButtonSet(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    const ButtonSetData data = ButtonSetData::Read(reader);
    for (int s = 0; s < 3; ++s)
        for (int h = 0; h < 3; ++h)
            _textures[s][h] =
                LookUpTexture(reader, "pressed" + std::to_string(s) + std::to_string(h), data.pressed[s][h]);
    _position = data.position;
    _bandWidth = data.width;
    _bandHeight = data.height;
    // Without a band height no point lies in a band.
    if (_bandHeight <= 0) reader.ReportFault("height", "_bandHeight > 0");
    // The set starts with the selected tab lit, which is also the picture a leave returns to.
    _hoveredBand = _value;
    ShowPicture();
}

void ButtonSet::ShowPicture() {
    // A new changer: the tabs switch at once.
    _textureChanger = ObjectSmartPointer<SmoothTextureChanger>(
        new SmoothTextureChanger(PointerTo(_textures[_value][_hoveredBand]), CHANGE_TIME));
}

int ButtonSet::BandAt(int x, int y) const {
    const int dx = x - _position.x;
    const int dy = y - _position.y;
    // A point counts only when it lies inside the band width and on an opaque pixel of picture
    // [0][0].
    if (_bandHeight <= 0 || dx >= _bandWidth || !IsOpaqueAt(_textures[0][0], Point(x, y), _position)) return -1;
    // y grows upward, so band 0 is the top. With a band height of 20, dy = 45 gives 2 - 2 = 0, dy
    // = 5 gives 2 - 0 = 2, and dy = 65 gives -1, which is no band.
    const int band = 2 - dy / _bandHeight;
    return 0 <= band && band <= 2 ? band : -1;
}

void ButtonSet::Draw() { _textureChanger->Draw(_position.x, _position.y); }

void ButtonSet::Update(float dt) { _textureChanger->Update(dt); }

bool ButtonSet::HitTest(int x, int y) {
    // The set misses while a press is held, and it never hits on the selected tab. So the manager
    // neither enters nor presses it there.
    if (_isPressed) return false;
    const int band = BandAt(x, y);
    return band >= 0 && band != _value;
}

void ButtonSet::OnMove(int x, int y) {
    const int band = BandAt(x, y);
    // A point in no band keeps the last lit band, and only a new band rebuilds the picture.
    if (band >= 0 && band != _hoveredBand) {
        _hoveredBand = band;
        ShowPicture();
    }
    _lastMousePos = Point(x, y);
}

void ButtonSet::OnLeave() {
    _hoveredBand = _value;
    ShowPicture();
}

void ButtonSet::OnPress() {
    // The press uses the last OnMove position. A press on the selected tab, or one repeated while
    // held, changes nothing.
    if (HitTest(_lastMousePos.x, _lastMousePos.y) && !_isPressed) {
        _value = BandAt(_lastMousePos.x, _lastMousePos.y);
        ShowPicture();
    }
    _isPressed = true;
}

void ButtonSet::OnRelease() { _isPressed = false; }

void ButtonSet::SetValue(int tab) {
    if (!CHECK(0 <= tab && tab <= 2)) return;
    _value = tab;
    _hoveredBand = tab;
    // Unlike ShowPicture, this keeps the existing changer, so the picture cross-fades.
    _textureChanger->ChangeTexture(PointerTo(_textures[tab][tab]));
}
