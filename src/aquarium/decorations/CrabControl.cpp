/*
 * Reads the still picture, animation, offset and play timing from the element, advances the play
 * each update, and draws the picture and then the frame matching the play's position, centred on
 * the offset.
 */
#include "aquarium/decorations/CrabControl.h"

#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

namespace {
FlarePosition ReadPlay(const ElementReader& reader) {
    // The optional timings default to 0.
    return FlarePosition(reader.GetFloat("time"), false, reader.GetFloatOrDef("minPause", 0.0f),
        reader.GetFloatOrDef("maxPause", 0.0f), reader.GetFloatOrDef("firstPlay", 0.0f));
}
}  // namespace

CrabControl::CrabControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _animation(ElementReader(xe).GetChild("animation")),
      _animationPos(ElementReader(xe).GetChild("animationPos").GetPoint()), _play(ReadPlay(ElementReader(xe))) {
    const std::string still = ElementReader(xe).GetStringOrDef("staticFonId", "null");
    // A missing attribute takes the default "null", so only a named texture is loaded.
    if (still != "null") _still = UsingPointer<Texture>(resourceManager.GetTexture(still));
}

void CrabControl::Update(float dt) { _play.Update(dt); }

// The position is scaled over count − 1. With 10 frames, position 0.5 gives int(4.5) = 4, and
// position 1 gives the last frame, 9.
int CrabControl::GetShownFrame() const { return int(float(_animation.GetFramesCount() - 1) * _play.GetPosition()); }

void CrabControl::Draw() {
    const Point at = GetScreenPos();
    if (_still != NULL) _still->Draw(at);
    // Returns before GetShownFrame's result is used without frames.
    if (!_animation.HasFrames()) return;
    UsingPointer<Texture> frame = _animation.GetFrame(GetShownFrame());
    if (frame == NULL) return;
    const Rect size = frame->GetRectangle();
    // Half the frame's size is subtracted so that animationPos marks the frame's centre.
    frame->Draw(Point(at.x + _animationPos.x - size.width / 2, at.y + _animationPos.y - size.height / 2));
}
