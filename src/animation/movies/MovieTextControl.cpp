/*
 * Reads each "div" child into parallel lists of start time, hide time, speech sample and laid-out
 * text block. Update adds up time, derives the current block's alpha from where that time stands
 * against its start and hide, and moves to the next block once the hide time has passed. Draw
 * paints only the current block at that alpha.
 */
#include "animation/movies/MovieTextControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderScopes.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/templates/TemplateLib.h"
#include "gui/text/StaticTextDiv.h"

namespace {
// The sample's own pan.
constexpr int OWN_PAN = -101;
}  // namespace

MovieTextControl::MovieTextControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const std::vector<ElementReader> divs = reader.GetChildren("div");
    if (divs.empty()) {
        // With no div, the required lookup reports the missing element. The control then stays
        // empty, and Update and Draw do nothing.
        reader.GetChild("div", "divXml != NULL");
        return;
    }
    for (const ElementReader& div : divs) {
        _startTimes.push_back(div.GetFloat("startTime"));
        _hideTimes.push_back(div.GetFloat("hideTime"));
        _speeches.push_back(div.GetStringOrDef("speech", ""));
        ObjectWeakPointer<XmlElement> textXml(div.GetElement());
        if (div.Has("resourceName")) textXml = TemplateLib::GetTemplate(div.GetString("resourceName"));
        _blocks.emplace_back(new MovieTextDiv(textXml));
    }
    // The first block's times are loaded here; each later block's times are loaded when Update
    // reaches it.
    _start = _startTimes[0];
    _hide = _hideTimes[0];
}

void MovieTextControl::SpeakIfDue() {
    if (_spoken || _time < _start) return;
    _spoken = true;
    if (!_speeches[_current].empty()) Sound::soundSystem.PlaySamplePanned(_speeches[_current], OWN_PAN, false);
}

void MovieTextControl::Update(float dt) {
    _time += dt;
    if (_blocks.empty()) return;
    SpeakIfDue();
    const float t = _time;
    if (t <= _start) {
        // Alpha rises from 0 at start − fadeTime to 1 at start: with start 1.0 and a fade time of
        // 0.4, time 0.8 gives 0.5.
        _alpha = t < _start - _fadeTime ? 0.0f : (t - _start + _fadeTime) / _fadeTime;
    } else if (t < _hide - _fadeTime) {
        _alpha = 1.0f;
    } else if (t <= _hide) {
        _alpha = (_hide - t) / _fadeTime;
    } else {
        _alpha = 0.0f;
        if (_current + 1 < _blocks.size()) {
            ++_current;
            _start = _startTimes[_current];
            _hide = _hideTimes[_current];
            _spoken = false;
            SpeakIfDue();
        }
    }
}

Point MovieTextControl::GetTextPosition() {
    const int y = GetScreenPos().y;
    const int h = _blocks.empty() ? 0 : _blocks[_current]->GetHeight();
    // This equals (y + h) / 2: a screen y of 40 and a height of 20 give 30.
    return Point(400, y - (y - h) / 2);
}

void MovieTextControl::Draw() {
    if (_blocks.empty() || _alpha <= 0.0f) return;
    const ObjectSmartPointer<StaticTextDiv>& text = _blocks[_current]->GetText();
    if (text == NULL) return;
    AlphaScope fade(Render::device, _alpha);
    Point pen = GetTextPosition();
    text->Draw(pen);
}
