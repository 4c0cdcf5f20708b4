/*
 * Runs a picture through one timed cycle. Update advances _time. Draw maps it to a fraction p that
 * sets both the alpha and the scale about the picture's centre. "show" messages and presses move
 * _time to the matching point of the cycle. It starts at SHRINKING_FINISH, so it is hidden until
 * the first "show".
 */
#include "gui/pictures/ExpandingTextureControl.h"

#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseDownEvent.h"

namespace {
constexpr float EXPANDING_START = 0.0f;
constexpr float EXPANDING_FINISH = 1.0f;
constexpr float SHRINKING_START = 4.0f;
constexpr float SHRINKING_FINISH = 5.0f;
static_assert(
    EXPANDING_START < EXPANDING_FINISH && EXPANDING_FINISH < SHRINKING_START && SHRINKING_START < SHRINKING_FINISH,
    "the phases follow one another");
}  // namespace

ExpandingTextureControl::ExpandingTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleTextureControl(parent, xe), MessageReceiver(xe), _time(SHRINKING_FINISH) {
    // Grows from nothing to full size over the first half and holds there.
    _scaleCurve.addKey(0.0f);
    _scaleCurve.addKey(1.0f);
    _scaleCurve.addKey(1.0f);
    _scaleCurve.CalculateGradient(false);
}

void ExpandingTextureControl::Update(float dt) {
    _time += dt;
    // Grown, the picture holds until it shrinks.
    if (EXPANDING_FINISH <= _time && _time <= SHRINKING_START) ComingChanges::Announce(SHRINKING_START - _time);
    FixedChildrenListControl::Update(dt);
}

void ExpandingTextureControl::Draw() {
    float p;
    if (EXPANDING_START <= _time && _time < EXPANDING_FINISH) {
        p = (_time - EXPANDING_START) / (EXPANDING_FINISH - EXPANDING_START);
    } else if (EXPANDING_FINISH <= _time && _time <= SHRINKING_START) {
        p = 1.0f;
    } else if (SHRINKING_START < _time && _time < SHRINKING_FINISH) {
        // The shrink runs the growth backwards: p falls from 1 to 0, so _time 4.5 gives p 0.5, the
        // same size and alpha as _time 0.5.
        p = (SHRINKING_FINISH - _time) / (SHRINKING_FINISH - SHRINKING_START);
    } else {
        ASSERT(_time >= SHRINKING_FINISH);
        return;
    }
    // The curve is only consulted below full size; at p 1 the scale is exactly 1.
    const float scale = p < 1.0f ? _scaleCurve.getGlobalFrame(p) : 1.0f;
    RenderDevice& device = Render::device;
    AlphaScope alpha(device, p);
    const Rect rect = GetTextureRectangle();
    const Point screen = GetScreenPos();
    // The centre lies half the texture's size from its bottom-left screen position. The translate,
    // scale, translate-back sequence scales about that point rather than the screen origin.
    const float cx = static_cast<float>(screen.x) + 0.5f * static_cast<float>(rect.width);
    const float cy = static_cast<float>(screen.y) + 0.5f * static_cast<float>(rect.height);
    MatrixScope matrix(device);
    device.Translate(cx, cy, 0.0f);
    device.Scale(scale, scale, 1.0f);
    device.Translate(-cx, -cy, 0.0f);
    DrawTexture();
    FixedChildrenListControl::Draw();
}

void ExpandingTextureControl::AcceptMessage(std::string message) {
    if (message != "show") {
        MessageReceiver::AcceptMessage(message);
        return;
    }
    if (EXPANDING_START <= _time && _time < EXPANDING_FINISH) return;
    if (EXPANDING_FINISH <= _time && _time <= SHRINKING_START) {
        // Shown: the three seconds start again.
        _time = EXPANDING_FINISH;
    } else if (SHRINKING_START < _time && _time < SHRINKING_FINISH) {
        // Grows back from the size the shrink had reached.
        _time = EXPANDING_START + (SHRINKING_FINISH - _time) / (SHRINKING_FINISH - SHRINKING_START) *
                                      (EXPANDING_FINISH - EXPANDING_START);
    } else {
        ASSERT(_time >= SHRINKING_FINISH);
        // Hidden: grow from nothing.
        _time = EXPANDING_START;
    }
}

void ExpandingTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL) || down->IsMouseCaptured()) return;
    // A press while growing, or exactly at full size, is ignored. Only one in the shown span
    // starts the shrink. A press during the shrink or while hidden changes nothing, and the press
    // is never captured here.
    if (EXPANDING_START <= _time && _time <= EXPANDING_FINISH) return;
    if (EXPANDING_FINISH < _time && _time < SHRINKING_START) {
        _time = SHRINKING_START;
    } else {
        ASSERT(_time >= SHRINKING_START);
    }
}
