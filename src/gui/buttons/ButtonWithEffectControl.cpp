/*
 * Extends the message button with an entrance and a hover lift. After an optional delay, the
 * button fades in while swinging about its centre along a three-key curve. It then lifts
 * diagonally while the mouse is over its normal image, leaving a half-transparent black silhouette
 * at rest. An optional picture and lines of text are drawn over the button images, and an optional
 * permanent variable is set while the mouse is over it. Update drives the delay, the show time and
 * the lift, MouseMove is ignored until the show ends, and Draw and DrawContent read the same
 * state.
 */
#include "gui/buttons/ButtonWithEffectControl.h"

#include "core/math/Color.h"
#include "core/math/FPoint.h"
#include "core/math/Vector3.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

ButtonWithEffectControlData ButtonWithEffectControlData::Read(const ElementReader& reader) {
    ButtonWithEffectControlData data;
    // Attributes that are left out keep the struct defaults, which are passed as the OrDef
    // fallback.
    data.liftShift = reader.GetIntOrDef("shift", data.liftShift);
    data.liftSpeed = reader.GetFloatOrDef("speed", data.liftSpeed);
    if (const ElementReader show = reader.FindChild("show")) {
        data.showDelay = show.GetFloat("delay");
        data.showSpeed = show.GetFloat("speed");
    }
    if (const ElementReader image = reader.FindChild("image")) {
        data.imageId = image.GetString("id");
        // The position comes from the image element itself; align="center" makes the constructor
        // centre the picture on it.
        data.imagePos = image.GetPoint();
        data.centerImage = image.GetStringOrDef("align", "") == "center";
    }
    if (const ElementReader text = reader.FindChild("text")) {
        data.font = text.GetString("font");
        data.text = text.GetString("value");
        data.textPos = text.GetPoint();
    }
    if (const ElementReader variable = reader.FindChild("variable")) {
        data.variableName = variable.GetString("name");
        data.onOverValue = variable.GetString("onOverValue");
    }
    return data;
}

ButtonWithEffectControl::ButtonWithEffectControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MessageButtonControl(parent, xe) {
    const ElementReader reader(xe);
    const ButtonWithEffectControlData data = ButtonWithEffectControlData::Read(reader);
    _showDelay = data.showDelay;
    _showSpeed = data.showSpeed;
    _liftShift = data.liftShift;
    _liftSpeed = data.liftSpeed;
    // The swing: from 30 degrees past -5 to rest.
    _showCurve.addKey(0.0f, 30.0f);
    _showCurve.addKey(0.5f, -5.0f);
    _showCurve.addKey(1.0f, 0.0f);
    _showCurve.CalculateGradient(false);
    _image = LookUpTexture(reader.FindChild("image"), "id", data.imageId);
    _imagePos = data.imagePos;
    if (data.centerImage && _image != NULL) {
        const Rect rect = _image->GetRectangle();
        // For example, a 40 x 20 picture at (100, 50) is drawn from (80, 40); odd sizes are
        // truncated by the integer division.
        _imagePos = _imagePos - Point(rect.width / 2, rect.height / 2);
    }
    _font = data.font;
    _textLines = SplitText(data.text);
    _textPos = data.textPos;
    // Fonts are loaded before screens: an unknown one is reported once here, not every frame.
    if (!_textLines.empty() && !Render::device.DoesFontExist(_font)) {
        const ElementReader text = reader.FindChild("text");
        ReportContext where([&] { return text.DescribeLocation("attribute \"font\" = \"" + _font + "\""); });
        REPORT_ERROR("font '" + _font + "' not found");
        _textLines.clear();
    }
    if (!data.variableName.empty())
        _hoverVariable = ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>>(
            new PermanentVariableOrDef<Local, std::string>(data.variableName, ""));
    _onOverValue = data.onOverValue;
}

// Splits on the two-character escape backslash-n. A backslash before any other character keeps
// that character, and a trailing lone backslash is dropped. "A\nB" gives A and B, "\n\nB" gives
// two empty lines and then B, and "A\n" gives only A.
std::vector<std::string> ButtonWithEffectControl::SplitText(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            line += text[i];
            continue;
        }
        if (i + 1 == text.size()) break;
        const char next = text[++i];
        if (next == 'n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += next;
        }
    }
    // A final empty line is not kept, but empty lines before a break are.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

const UsingPointer<Texture>& ButtonWithEffectControl::GetStateTexture() const {
    // A static empty pointer gives the default case a reference that remains valid after the call
    // returns.
    static const UsingPointer<Texture> none;
    switch (GetState()) {
        case NORMAL_STATE:
            return _normalTexture;
        case ACTIVE_STATE:
            return _activeTexture;
        case PRESSED_STATE:
            return _pressedTexture;
        case DISABLED_STATE:
            return _disabledTexture;
        default:
            return none;
    }
}

void ButtonWithEffectControl::Update(float dt) {
    if (_showDelay > 0) {
        // Waiting: not even the images' cross-fade moves on.
        _showDelay = std::max(_showDelay - dt, 0.0f);
        // The remaining delay is passed on at each waiting step.
        ComingChanges::Announce(_showDelay);
        return;
    }
    MessageButtonControl::Update(dt);
    if (_showTime < 1) {
        // For example, showSpeed 2 completes the show in 0.5 s; the lift does not move during that
        // time.
        _showTime = std::min(_showTime + dt * _showSpeed, 1.0f);
    } else if (!_wasHandledBefore && IsMouseInNormalTexture()) {
        _hoverLift = std::min(_hoverLift + dt * _liftSpeed, 1.0f);
    } else {
        _hoverLift = std::max(_hoverLift - dt * _liftSpeed, 0.0f);
    }
}

void ButtonWithEffectControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    // Until it has fully appeared the button neither lights up nor claims the hover.
    if (_showTime < 1) return;
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // This is measured before the base handler remembers the new position, so wasIn reflects the
    // previous move.
    const bool wasIn = IsMouseInNormalTexture();
    _wasHandledBefore = move->IsMouseHandled();
    MessageButtonControl::MouseMove(event);
    const bool isIn = IsMouseInNormalTexture();
    // The variable follows the normal image's opaque pixels, whatever lies above the button.
    if (_hoverVariable == NULL || wasIn == isIn) return;
    // Only a change of inside-ness writes to the variable: entering sets onOverValue, and leaving
    // sets an empty string.
    _hoverVariable->SetValue(isIn ? _onOverValue : std::string());
}

void ButtonWithEffectControl::DrawContent() {
    MessageButtonControl::Draw();
    const Point screen = GetScreenPos();
    if (_image != NULL) _image->Draw(screen + _imagePos);
    if (_textLines.empty()) return;
    RenderDevice& device = Render::device;
    device.SetCurrentFont(_font);
    const int fontHeight = device.GetFontHeight(_font);
    const int n = static_cast<int>(_textLines.size());
    const int x = screen.x + _textPos.x;
    // Centres the block on textPos. With 2 lines of height 20 and textPos.y 0, y starts at +20 and
    // the lines print at 0 and -20.
    int y = screen.y + _textPos.y + (n * fontHeight) / 2;
    for (const std::string& line : _textLines) {
        y -= fontHeight;
        device.PrintString(FPoint(x, y), line, 1.0f, 2, false);
    }
}

void ButtonWithEffectControl::Draw() {
    if (_showDelay > 0) return;
    RenderDevice& device = Render::device;
    const Point screen = GetScreenPos();
    if (_showTime < 1) {
        // Swings about its centre while it fades in.
        const UsingPointer<Texture>& texture = GetStateTexture();
        // Without a texture for the state, a default-constructed Rect is used to find the centre.
        const Rect rect = texture != NULL ? texture->GetRectangle() : Rect();
        const float cx = static_cast<float>(screen.x) + static_cast<float>(rect.width) / 2.0f;
        const float cy = static_cast<float>(screen.y) + static_cast<float>(rect.height) / 2.0f;
        MatrixScope matrix(device);
        device.Translate(cx, cy, 0.0f);
        // The angle swings from 30 through -5 to 0 as _showTime runs from 0 to 1, while the alpha
        // follows _showTime.
        device.Rotate(Vector3(0.0f, 0.0f, 1.0f), _showCurve.getGlobalFrame(_showTime));
        device.Translate(-cx, -cy, 0.0f);
        AlphaScope alpha(device, _showTime);
        DrawContent();
        return;
    }
    {
        // The shadow: the button's own shape in half-transparent black, where it rests.
        const UsingPointer<Texture>& texture = GetStateTexture();
        // The alpha and colour scopes close before the lifted content is drawn.
        AlphaScope alpha(device, 0.5f);
        ColorScope black(device, Color(0, 0, 0, 255));
        if (texture != NULL) texture->DrawSilhouette(screen);
    }
    MatrixScope matrix(device);
    const float lift = static_cast<float>(_liftShift) * _hoverLift;
    // For example, liftShift 4 at half lift shifts the content by (-2, 2), while the shadow above
    // stays at rest.
    device.Translate(-lift, lift, 0.0f);
    DrawContent();
}
