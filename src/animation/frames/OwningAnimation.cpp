/*
 * Keeps the owned frame textures and, between BeginUsing and EndUsing, a parallel list of in-use
 * pointers, so every frame stays in use for that whole span.
 */
#include "animation/frames/OwningAnimation.h"

#include "core/report/ReportError.h"

OwningAnimation::~OwningAnimation() {
    // The in-use pointers are dropped before the textures they refer to.
    _using.clear();
    _frames.clear();
}

void OwningAnimation::BeginUsing() {
    ASSERT(_using.size() == 0);
    _using.clear();
    _using.resize(_frames.size());
    ASSERT(_using.size() > 0);
    for (size_t i = 0; i < _frames.size(); ++i) _using[i] = _frames[i];
}

void OwningAnimation::EndUsing() {
    ASSERT(_using.size() > 0);
    _using.clear();
}

UsingPointer<Texture> OwningAnimation::GetFrame(int index) {
    ASSERT(_using.size() > 0);
    if (!CHECK_AS(0 <= index && index < int(_frames.size()), "0 <= index && index < int(frames.size())"))
        return UsingPointer<Texture>();
    return UsingPointer<Texture>(_frames[size_t(index)]);
}

int OwningAnimation::GetFramesCount() {
    ASSERT(_using.size() > 0);
    return int(_frames.size());
}
