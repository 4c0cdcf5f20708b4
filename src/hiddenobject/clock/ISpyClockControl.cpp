/*
 * Draws the level clock: a watch with the current mode's icon and title and, in timed levels, the
 * time left, all driven by messages. "Init" and "show at position" reset the look from the current
 * mode; the second also starts a fly-in whose progress, from 0 to 1, drives five key curves and a
 * flight path in Draw, which runs when the control is asked "Draw". "Set time to" updates the
 * shown text and the low-time warning, and "hide" hands the clock's position on to another clock
 * and hides this one.
 */
#include "hiddenobject/clock/ISpyClockControl.h"

#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/math/Color.h"
#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "hiddenobject/clock/ExactFloatText.h"
#include "hiddenobject/modes/ModeLook.h"
#include "hiddenobject/timer/FormatMinutesSeconds.h"

#include <cmath>

namespace {

const EnumName<ISpyClockControl::View> kViews[] = {
    {"big_icon", ISpyClockControl::View::BigIcon}, {"small_icon", ISpyClockControl::View::SmallIcon}};

// An empty name gives no texture, which DrawCentred then skips.
UsingPointer<Texture> TextureOf(const std::string& name) {
    if (name.empty()) return nullptr;
    return UsingPointer<Texture>(resourceManager.GetTexture(name));
}

// Centres the texture on the current origin, so the transforms set before the call place the
// texture's middle.
void DrawCentred(const UsingPointer<Texture>& texture) {
    if (texture == nullptr) return;
    const Rect r = texture->GetRectangle();
    texture->DrawAt(FPoint(-static_cast<float>(r.width) / 2.0f, -static_cast<float>(r.height) / 2.0f));
}

void Tilt(float degrees) { Render::device.Rotate(Vector3(0.0f, 0.0f, 1.0f), degrees); }

// Two keys both at 0 make the curve give 0 at every frame until FlyInFrom sets real keys.
void ConstantZero(TimedSpline& curve) {
    curve.keys.clear();
    curve.addKey(0.0f, 0.0f);
    curve.addKey(1.0f, 0.0f);
    curve.CalculateGradient(false);
}

void SetKeys(TimedSpline& curve, std::initializer_list<std::pair<float, float>> keys) {
    curve.keys.clear();
    for (const auto& key : keys) curve.addKey(key.first, key.second);
    curve.CalculateGradient(false);
}

}  // namespace

ISpyClockControl::ISpyClockControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _watch(TextureOf("ispy_watch")),
      _watchShadow(TextureOf("ispy_watch_shadow")), _watchGlare(TextureOf("ispy_watch_blik")) {
    _view = ElementReader(xe).GetEnum("view", kViews);
    // Only the big-icon view starts visible; a small-icon clock appears with its first fly-in.
    _isVisible = _view == View::BigIcon;
    _start = GetScreenPos();
    SetUpMode();
}

void ISpyClockControl::SetUpMode() {
    ModeLook look;
    // A mode without a look is reported and leaves the title, icons and threshold as they were;
    // the curves and the warning are reset either way.
    if (CHECK_AS(ModeLook::OfCurrentMode(look), "false")) {
        _title = resourceManager.GetString(look.titleText);
        _bigIcon = TextureOf(look.bigIcon);
        _smallIcon = TextureOf(look.smallIcon);
        _warnThreshold = GameplayConst::GetFloat(look.thresholdConst);
    }
    ConstantZero(_timeAlphaCurve);
    ConstantZero(_titleCurve);
    ConstantZero(_iconCurve);
    ConstantZero(_swellCurve);
    ConstantZero(_tiltCurve);
    _isWarned = false;
}

void ISpyClockControl::AcceptMessage(std::string message) {
    std::string argument;
    if (message == "Init") {
        SetUpMode();
    } else if (String::StartsWith(message, "Set time to ", &argument)) {
        SetTime(argument);
    } else if (String::StartsWith(message, "show at position ", &argument)) {
        const size_t colon = argument.find(':');
        if (!CHECK_AS(colon != std::string::npos, "colonPos != std::string::npos")) return;
        // The argument is x:y in screen units, such as "120:40"; a missing colon is reported and
        // the message is ignored.
        FlyInFrom(Point(Int::Parse(argument.substr(0, colon)), Int::Parse(argument.substr(colon + 1))));
    } else if (message == "hide") {
        const Point at = GetScreenPos();
        // The clock being hidden tells kPlayClock to fly in from where this one stands.
        SendMessage(kPlayClock, "show at position " + Int::ToString(at.x) + ":" + Int::ToString(at.y));
        SendMessage("GameField", "show targets");
        _isVisible = false;
    } else {
        REPORT_ERROR("Unknown message to the level clock: " + message);
    }
}

std::string ISpyClockControl::AcceptMessageReply(std::string message) {
    if (message == "Draw") {
        Draw();
    } else {
        REPORT_ERROR("Unknown question to the level clock: " + message);
    }
    return std::string();
}

void ISpyClockControl::SetTime(const std::string& argument) {
    float timeLeft = 0.0f;
    // The timer writes the time bit for bit; anything else would show a made-up time.
    if (!ParseExactFloatText(argument, timeLeft)) {
        REPORT_ERROR("The level clock's time \"" + argument + "\" is no exact float; the time shown stays");
        return;
    }
    SetTimeLeft(timeLeft);
}

void ISpyClockControl::SetTimeLeft(float timeLeft) {
    // The time is rounded up to whole seconds: 59.2 shows as 60 and 0.5 as 1; the text is rebuilt
    // only when that number changes.
    const int seconds = Math::round(std::ceil(timeLeft));
    if (!_isTimeShown || seconds != _shownSeconds) {
        _timeText = FormatMinutesSeconds(seconds);
        _shownSeconds = seconds;
        _isTimeShown = true;
    }
    if (!IsTimedLevel()) return;
    if (_isWarned) {
        // Once warned, _warnTime is the seconds since the time crossed the threshold: a threshold
        // of 10 with 7.5 left gives 2.5. The sound plays once, at the crossing, until SetUpMode
        // clears the flag.
        _warnTime = _warnThreshold - timeLeft;
    } else if (timeLeft < _warnThreshold) {
        _warnTime = 0.0f;
        _isWarned = true;
        Sound::soundSystem.PlaySample("time_is_out");
    }
}

void ISpyClockControl::FlyInFrom(const Point& start) {
    // SetUpMode comes first because it zeroes the curves that the lines below then key.
    SetUpMode();
    _start = start;
    _flyStart = _clock;
    _isVisible = true;
    SetKeys(_iconCurve, {{0.0f, 0.0f}, {0.3f, 1.0f}, {1.0f, 1.0f}});
    SetKeys(_titleCurve, {{0.0f, 0.0f}, {0.2f, 0.0f}, {0.4f, 1.0f}, {1.0f, 1.0f}});
    SetKeys(_timeAlphaCurve, {{0.0f, 0.0f}, {0.6f, 1.0f}, {1.0f, 1.0f}});
    SetKeys(_swellCurve, {{0.0f, 0.0f}, {0.3f, 1.0f}, {0.7f, 1.1f}, {0.9f, 1.0f}, {1.0f, 0.0f}});
    SetKeys(_tiltCurve, {{0.0f, 0.0f}, {0.5f, 4.0f}, {1.0f, 0.0f}});
    const Point end = GetScreenPos();
    _flightPath.Clear();
    _flightPath.addKey(FPoint(start.x, start.y));
    _flightPath.addKey(FPoint(start.x, start.y));
    _flightPath.addKey(FPoint(end.x, end.y));
    _flightPath.CalculateGradient(false);
    Sound::soundSystem.PlaySample("timer_appear");
}

float ISpyClockControl::GetProgress() const {
    if (_view == View::BigIcon) return 0.0f;
    // Seconds since the fly-in divided by _flyTime, capped at 1: 1 s into a 2 s flight gives 0.5.
    // The big-icon view never flies and stays at 0.
    const float g = (_clock - _flyStart) / _flyTime;
    return g < 1.0f ? g : 1.0f;
}

void ISpyClockControl::Draw() {
    if (!_isVisible) return;
    RenderDevice& device = Render::device;
    const float g = GetProgress();
    const bool timed = IsTimedLevel();
    const FPoint iconTarget = timed ? FPoint(0.0f, -30.0f) : FPoint(0.0f, 10.0f);
    const float iconTargetScale = timed ? 0.37f : 1.0f;
    const FPoint titleOffset = timed ? FPoint(0.0f, -6.0f) : FPoint(0.0f, -40.0f);

    const float k = _iconCurve.getGlobalFrame(g);
    const FPoint rest(static_cast<float>(_iconRest.x), static_cast<float>(_iconRest.y));
    const FPoint iconOffset = rest + (iconTarget - rest) * k;
    const float iconScale = 1.0f + (iconTargetScale - 1.0f) * k;

    float timeAlpha = 1.0f;
    // The time stays hidden up to 0.4, fades in between 0.4 and 0.5 through the curve read at 0 to
    // 1 (g 0.45 reads it at 0.5), and is fully shown from 0.5 on.
    if (g <= 0.4f)
        timeAlpha = 0.0f;
    else if (g < 0.5f)
        timeAlpha = _timeAlphaCurve.getGlobalFrame((g - 0.4f) * 10.0f);

    FPoint place(static_cast<float>(_start.x), static_cast<float>(_start.y));
    float tilt = 0.0f;
    // The clock sits at _start until 0.6; then u runs from 0 to 1 over the last 0.4 of the
    // progress, moving the clock along the eased path and tilting it up to 4 degrees at u 0.5.
    if (g >= 0.6f) {
        const float u = (g - 0.6f) * 2.5f;
        place = _flightPath.getGlobalFrame(math::ease(Math::clamp(0.0f, 1.0f, u), 0.4f, 0.4f));
        tilt = _tiltCurve.getGlobalFrame(u);
    }
    const float bump = _swellCurve.getGlobalFrame(g);

    {  // the shadow
        const FPoint near(1.5f, -1.5f);
        // The shadow drifts from (1.5, -1.5) to (7, -7) as the swell rises, and grows and fades
        // with it; the scopes restore matrix, colour and alpha at the block's end.
        const FPoint shift = near + (FPoint(7.0f, -7.0f) - near) * bump;
        MatrixScope matrix(device);
        ColorScope black(device, Color(0, 0, 0, 255));
        AlphaScope alpha(device, 0.5f - 0.05f * bump);
        device.Translate(place.GetX() + shift.GetX(), place.GetY() + shift.GetY(), 0.0f);
        Tilt(tilt);
        device.ScaleUniform(1.01f + 0.19f * bump);
        DrawCentred(_watchShadow);
    }
    // This matrix stays for the rest of Draw, so the place and the tilt apply to the watch, icon,
    // title, time and glare.
    MatrixScope matrix(device);
    device.Translate(place.GetX(), place.GetY(), 0.0f);
    Tilt(tilt);
    {  // the watch and its icon
        MatrixScope watch(device);
        device.ScaleUniform(1.0f + 0.15f * bump);
        DrawCentred(_watch);
        // Opened inside the watch's scope, so the icon also carries the watch's swell.
        MatrixScope icon(device);
        device.Translate(iconOffset.GetX(), iconOffset.GetY(), 0.0f);
        // Progress is capped at exactly 1, so in a timed level the small icon replaces the scaled
        // big one when the flight ends.
        if (g == 1.0f && timed) {
            DrawCentred(_smallIcon);
        } else {
            device.ScaleUniform(iconScale);
            DrawCentred(_bigIcon);
        }
    }
    {  // the title
        const float t = _titleCurve.getGlobalFrame(g);
        AlphaScope alpha(device, Math::clamp(0.0f, 1.0f, t));
        device.SetCurrentFont(_titleFont);
        device.PrintString(titleOffset, _title, t, 2, true);
    }
    if (timed) {
        float swell = 1.0f;
        Color color(255, 255, 255, 255);
        if (_isWarned) {
            // The warning pulse starts at 0 at the crossing, so the colour does not jump; it
            // reaches full at 2/3 s and repeats every 4/3 s.
            const float f2 = (1.0f - std::cos(1.5f * Math::PI * _warnTime)) / 2.0f;
            ASSERT(0 <= f2 && f2 <= 1);
            color = LerpColor(color, Color(255, 170, 128, 255), f2);
            swell = 1.0f + 0.03f * f2;
        }
        AlphaScope alpha(device, Math::clamp(0.0f, 1.0f, timeAlpha));
        ColorScope tint(device, color);
        device.SetCurrentFont(_timeFont);
        // The third argument falls from 2 to 1 as the time fades in, multiplied by the warning
        // swell.
        device.PrintString(FPoint(0.0f, 30.0f), _timeText, (2.0f - timeAlpha) * swell, 2, true);
    }
    // The glare is drawn last, over everything, and outside the watch's swell.
    DrawCentred(_watchGlare);
}
