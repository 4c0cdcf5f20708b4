/*
 * A thermometer whose spirit level wanders around a set value. Update moves _value by _speed and
 * Wobble turns it at the swing's limit and at the target; after SwitchOn it also runs the slide
 * progress from 0 to 1. Draw reads that shared state. Inside one shifted scope it draws the back,
 * the spirit cropped to the level, bubbles clipped at the spirit's edge, the faces and an arrow
 * turned by the level. It then draws the show effect unshifted.
 */
#include "aquarium/comfort/ThermoregulatorComfort.h"

#include "core/math/Math.h"
#include "core/xml/ElementReader.h"
#include "engine/render/FloatRect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

// The bubbles stop this far below the spirit's top.
constexpr float kBubblesBelowTop = 2.0f;
// The bubbles' window is this wide.
constexpr int kBubblesWidth = 50;

UsingPointer<Texture> ThermoPicture(const ElementReader& reader, const std::string& attribute, bool required) {
    const std::string id = required ? reader.GetString(attribute) : reader.GetStringOrDef(attribute, "");
    return UsingPointer<Texture>(LookUpTexture(reader, attribute, id));
}

Point OptionalPoint(const ElementReader& reader, const std::string& child) {
    const ElementReader found = reader.FindChild(child);
    return found ? found.GetPoint() : Point(0, 0);
}

}  // namespace

ThermoregulatorComfort::ThermoregulatorComfort(const ElementReader& reader) : BaseComfort(reader) {
    const ElementReader textures = reader.GetChild("textures");
    _position = textures.GetPoint();
    _face = ThermoPicture(textures, "face", true);
    _back = ThermoPicture(textures, "back", true);
    _spirt = ThermoPicture(textures, "spirt", true);
    _arrow = ThermoPicture(textures, "arrow", false);
    _face1 = ThermoPicture(textures, "face1", false);
    if (const ElementReader spirit = reader.FindChild("spirtPos")) {
        _spiritOffset = spirit.GetPoint();
        // The spirit's level, a share of the tube.
        if (spirit.Has("thermValue")) _value = _target = spirit.GetFloatInRange("thermValue", 0.0f, 1.0f);
    }
    _arrowOffset = OptionalPoint(reader, "arrowPos");
    // Unlike the spirit and arrow offsets, which are added at draw time, the bubbles' origin is
    // stored already absolute.
    _bubblesOrigin = _position + OptionalPoint(reader, "effPos");
    if (const ElementReader show = reader.FindChild("showEff")) {
        _showOrigin = show.GetPoint();
        _showName = show.GetString("name");
    }
    _bubbles.StartEffect("ThermSpirtBubbles");
    // An item that is installed already is drawn in place at once; SwitchOn clears this flag to
    // run the slide.
    _ready = IsInstalled();
    Rebind();
}

void ThermoregulatorComfort::SwitchOn() {
    _ready = false;
    const float faceWidth = _face != NULL ? float(_face->GetRectangle().width) : 0.0f;
    _slide.Clear();
    // Example: a face 100 wide starts 110 pixels to the right, passes 10 and ends at 0.
    _slide.addKey(faceWidth + 10);
    _slide.addKey(faceWidth * 0.1f);
    _slide.addKey(0);
    _slide.CalculateGradient(false);
    _progress = 0;
    // Without a show effect there is nothing to start: asking the library for an empty name
    // would report it at every purchase.
    if (!_showName.empty()) _showHolder.StartEffect(_showName);
}

void ThermoregulatorComfort::Update(float dt) {
    BaseComfort::Update(dt);
    if (!IsInstalled()) return;
    // A long frame counts as at most 0.1 s, so a stall neither skips the slide nor throws the
    // level far past its limit. With the default 2 s switch-on time, a 0.05 s frame adds 0.025 to
    // the progress.
    const float d = std::min(dt, 0.1f);
    if (!_ready) {
        _progress += d / _switchOnTime;
        if (_progress >= 1) {
            _progress = 1;
            _ready = true;
        }
    }
    _value += d * _speed;
    Wobble();
    if (_value >= 1) _value = 1;
}

// In a rising swing (amplitude above 0), the level climbs to target + amplitude, is held there and
// then falls at a random speed. Once it is back at or below the target, a new swing starts; a
// falling swing mirrors this. The first swing, from the defaults, rises at 1 per second to 0.85.
void ThermoregulatorComfort::Wobble() {
    if (_amplitude > 0) {
        if (_value >= _target + _amplitude) {
            _value = _target + _amplitude;
            _speed = Math::randomRange(-0.1f, -0.01f);
        }
        if (_value <= _target && _speed < 0) NewSwing();
    } else {
        if (_value <= _target + _amplitude) {
            _value = _target + _amplitude;
            _speed = Math::randomRange(0.01f, 0.1f);
        }
        if (_value >= _target && _speed > 0) NewSwing();
    }
}

// An amplitude of exactly 0 counts as falling: it gets a negative speed and Wobble takes its else
// branch.
void ThermoregulatorComfort::NewSwing() {
    _amplitude = Math::randomRange(-0.05f, 0.05f);
    _speed = _amplitude > 0 ? Math::randomRange(0.01f, 0.1f) : Math::randomRange(-0.1f, -0.01f);
}

float ThermoregulatorComfort::GetSlideOffset() const {
    // The slide spline is empty before the first SwitchOn.
    if (_ready || _slide.keys.empty()) return 0;
    return _slide.getGlobalFrame(_progress);
}

void ThermoregulatorComfort::Draw() {
    if (!IsInstalled()) return;
    RenderDevice& device = Render::device;
    const int x = _position.x, y = _position.y;
    {
        MatrixScope slide(device);
        if (!_ready) device.Translate(GetSlideOffset(), 0, 0);
        if (_back != NULL) _back->Draw(Point(x, y));
        float spiritTop = float(y + _spiritOffset.y);
        if (_spirt != NULL) {
            const Rect size = _spirt->GetRectangle();
            const float x0 = float(x + _spiritOffset.x), y0 = float(y + _spiritOffset.y);
            // With a spirit 200 high and a level of 0.5, the column ends at y0 + 100. The source
            // rectangle stops at the same share, so the texture is cropped rather than squeezed.
            spiritTop = y0 + float(size.height) * _value;
            _spirt->DrawFloatRect(FloatRect(x0, x0 + float(size.width), y0, spiritTop), FloatRect(0, 1, 0, _value));
        }
        if (_face1 != NULL) _face1->Draw(Point(x, y));
        DrawBubbles(spiritTop);
        if (_face != NULL) _face->Draw(Point(x, y));
        if (_arrow != NULL) {
            MatrixScope arrow(device);
            device.Translate(float(x + _arrowOffset.x), float(y + _arrowOffset.y), 0);
            // These three steps turn the arrow about its point (3, 3); a level of 0.5 gives 340
            // degrees.
            device.Translate(3, 3, 0);
            device.Rotate(Vector3(0, 0, 1), _value * 360 + 160);
            device.Translate(-3, -3, 0);
            _arrow->Draw(Point(0, 0));
        }
    }
    // This sits outside the slide scope, so the show effect does not slide in with the body.
    MatrixScope show(device);
    device.Translate(float(_showOrigin.x), float(_showOrigin.y), 0);
    _showHolder.DrawAll();
}

void ThermoregulatorComfort::DrawBubbles(float spiritTop) {
    // A spirit so low that no window is left would be a clip of no height, which the device
    // refuses: then no bubble shows.
    const int height = int(spiritTop - float(_bubblesOrigin.y) - kBubblesBelowTop);
    if (height <= 0) return;
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    device.Translate(float(_bubblesOrigin.x), float(_bubblesOrigin.y), 0);
    ClipScope clip(device, Rect(0, 0, kBubblesWidth, height), ClipEdges{false, true, false, false});
    _bubbles.DrawAll();
}
