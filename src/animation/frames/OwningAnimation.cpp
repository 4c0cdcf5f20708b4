#include "animation/frames/OwningAnimation.h"

#include "core/report/ReportError.h"

OwningAnimation::~OwningAnimation() {
    _using.clear();
    frames.clear();
}

void OwningAnimation::BeginUsing() {
    ASSERT(_using.size() == 0);
    _using.clear();
    _using.resize(frames.size());
    ASSERT(_using.size() > 0);
    for (size_t i = 0; i < frames.size(); ++i) _using[i] = frames[i];
}

void OwningAnimation::EndUsing() {
    ASSERT(_using.size() > 0);
    _using.clear();
}

UsingPointer<Texture> OwningAnimation::GetFrame(int index) {
    ASSERT(_using.size() > 0);
    if (!CHECK(0 <= index && index < int(frames.size()))) return UsingPointer<Texture>();
    return UsingPointer<Texture>(frames[size_t(index)]);
}

int OwningAnimation::GetFramesCount() {
    ASSERT(_using.size() > 0);
    return int(frames.size());
}
