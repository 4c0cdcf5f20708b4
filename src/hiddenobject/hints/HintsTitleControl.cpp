/*
 * Shows the hint count under the vessel and animates each change. Update and Draw both compare the
 * current total with the count shown, and start a one-second animation when they differ. When it
 * ends, the shown count takes the total of that moment. Draw gets both counts' lines through a
 * two-entry cache and fades the old lines into the new ones, with a swell and an additive glow.
 */
#include "hiddenobject/hints/HintsTitleControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystemImpl.h"
#include "gui/text/TextCuter.h"

#include <cmath>

namespace PS = PermanentStorage;

HintsTitleControl::HintsTitleControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    _font = ElementReader(xe).GetChild("font").GetString("name");
    // Only the stored hints are counted here, so pre-hints present at the start make the first
    // Check animate.
    _shownCount = PlayerProgress::Hints().Get();
}

int HintsTitleControl::GetTotal() const {
    return PlayerProgress::Hints().Get() + PlayerProgress::PreHints().GetOrStore(0);
}

void HintsTitleControl::Check(int total) {
    // A change during an animation starts none of its own; the end takes the total of that moment,
    // so it is not lost.
    if (total == _shownCount || _isAnimating) return;
    if (_shownCount < total) Sound::soundSystem.PlaySample("increase_hints");
    _isAnimating = true;
    _animProgress = 0.0f;
}

void HintsTitleControl::Update(float dt) {
    Check(GetTotal());
    if (!_isAnimating) return;
    _animProgress += dt;
    if (_animProgress > 1.0f) {
        _shownCount = GetTotal();
        _isAnimating = false;
    }
}

std::string HintsTitleControl::TextFor(int count) {
    // Asked every frame: a missing text would raise the resource error box every frame.
    int missing = 0;
    const std::string text = resourceManager.GetString(Int::ToString(count) + " hints", &missing);
    if (missing == 0) return text;
    if (_reportedCounts.insert(count).second)
        REPORT_ERROR("String resource '" + Int::ToString(count) + " hints' not found; the count is shown as a number");
    return Int::ToString(count);
}

const std::vector<std::string>& HintsTitleControl::LinesFor(int count) {
    std::string text = TextFor(count);
    for (int i = 0; i < 2; ++i) {
        // A cached cut with no lines counts as a miss and is cut again.
        if (_cuts[i].text != text || _cuts[i].lines.empty()) continue;
        _lastCut = i;
        return _cuts[i].lines;
    }
    // The slot not used last is replaced, so the old and the new text each keep a slot while the
    // count changes. The reference Draw holds to the new lines therefore stays valid when LinesFor
    // then cuts the old count's text.
    _lastCut = 1 - _lastCut;
    Cut& cut = _cuts[_lastCut];
    cut.text = std::move(text);
    cut.lines.clear();
    TextCuter::CutText(kLineWidth, _font, cut.text, cut.lines);
    return cut.lines;
}

void HintsTitleControl::DrawLines(const std::vector<std::string>& lines) {
    RenderDevice& device = Render::device;
    const int c = static_cast<int>(lines.size());
    const int h = device.GetFontHeight(_font);
    for (int i = 0; i < c; ++i) {
        // Centres the block on zero and steps each next line by -h: with h = 20, one line sits at
        // 0, and two lines sit at 10 and -10.
        const int y = h / 2 + h * (c - 1) - (c * h) / 2 - i * h;
        device.PrintString(0, y, lines[static_cast<size_t>(i)], 1.0f, 2, true);
    }
}

void HintsTitleControl::Draw() {
    // Two lookups in the store: read once a frame.
    const int total = GetTotal();
    Check(total);
    RenderDevice& device = Render::device;
    device.SetCurrentFont(_font);
    const std::vector<std::string>& newLines = LinesFor(total);
    const Point at = GetScreenPos();
    MatrixScope matrix(device);
    device.Translate(static_cast<float>(at.x), static_cast<float>(at.y), 0.0f);
    if (!_isAnimating) {
        DrawLines(newLines);
        return;
    }
    const float p = _animProgress;
    const std::vector<std::string>& oldLines = LinesFor(_shownCount);
    device.SetCurrentFont(_font);
    float newAlpha = 0.0f;
    float oldAlpha = 1.0f;
    // The old text stays opaque for the first half; after that the two cross-fade linearly, each
    // at 0.5 when p = 0.75.
    if (p > 0.5f) {
        newAlpha = 2.0f * (p - 0.5f);
        oldAlpha = 1.0f - newAlpha;
    }
    // The swell reaches 1.1 at p = 0.25 and 0.75, and is back to 1 at 0.5 and at the end.
    device.ScaleUniform(1.0f + 0.1f * Math::fabs(std::sin(2.0f * Math::PI * p)));
    {
        AlphaScope alpha(device, oldAlpha);
        DrawLines(oldLines);
    }
    AlphaScope alpha(device, newAlpha);
    DrawLines(newLines);
    MatrixScope glow(device);
    device.ScaleUniform(1.0f + 0.05f * std::sin(Math::PI * math::ease(Math::clamp(0.0f, 1.0f, p), 0.3f, 0.3f)));
    BlendScope additive(device, BlendMode::Add);
    // The additive copy's alpha peaks at p = 0.5 and fades out by the end.
    AlphaScope extra(device, std::sin(Math::PI * p));
    DrawLines(newLines);
}
