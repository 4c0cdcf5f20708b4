/*
 * Shows a window of another animation's frames. The base is looked up by name in the constructor
 * and kept only as a weak link. BeginUsing takes it in use through _using. GetFrame maps index i
 * to base frame start + i, and EndUsing lets the base go.
 */
#include "animation/frames/SubsetAnimation.h"

#include "animation/frames/FrameNumbers.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

SubsetAnimation::SubsetAnimation(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    _base = resourceManager.GetAnimation(reader.GetString("base"));
    _start = ReadFrameNumber(reader, "start");
    ASSERT(_start >= 0);
    _count = ReadFrameNumber(reader, "count");
    ASSERT(_count > 0);
}

SubsetAnimation::~SubsetAnimation() { _using = nullptr; }

void SubsetAnimation::BeginUsing() {
    ASSERT(_using == NULL);
    if (_base != NULL) _using = _base;
    ASSERT(_using != NULL);
}

void SubsetAnimation::EndUsing() {
    ASSERT(_using != NULL);
    _using = nullptr;
}

UsingPointer<Texture> SubsetAnimation::GetFrame(int index) {
    // The base is reached only through the in-use pointer, which is empty while idle.
    if (!CHECK(0 <= index && index < _count) || _using == NULL) return UsingPointer<Texture>();
    // Example: start 4 and count 3 map indexes 0 to 2 onto base frames 4 to 6.
    return _using->GetFrame(_start + index);
}

int SubsetAnimation::GetFramesCount() {
    ASSERT(_using != NULL);
    return _count;
}
