/*
 * Joins frame ranges of several earlier-declared animations into one sequence. The constructor
 * stores weak links to each base. BeginUsing takes each base in use only for a moment, copies its
 * frame textures into _using in part order, and lets the base go again. GetFrame and
 * GetFramesCount therefore read only that flat list, and they work only between BeginUsing and
 * EndUsing.
 */
#include "animation/frames/CutJoinAnimation.h"

#include "animation/frames/FrameNumbers.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

CutJoinAnimation::CutJoinAnimation(const ObjectWeakPointer<XmlElement>& xe) {
    for (const ElementReader& partXml : ElementReader(xe).GetChildren("part")) {
        Part part;
        part.base = resourceManager.GetAnimation(partXml.GetString("base"));
        part.start = ReadFrameNumber(partXml, "start");
        ASSERT(part.start >= 0);
        part.count = ReadFrameNumber(partXml, "count");
        ASSERT(part.count > 0);
        _parts.push_back(part);
    }
    ASSERT(_parts.size() > 0);
}

CutJoinAnimation::~CutJoinAnimation() { _using.clear(); }

void CutJoinAnimation::BeginUsing() {
    ASSERT(_using.size() == 0);
    _using.clear();
    for (const Part& part : _parts) {
        if (part.base == NULL) continue;  // reported when the element was read
        // The base is in use only while its frames are taken.
        UsingPointer<Animation> base(part.base);
        if (base == NULL) continue;
        // Example: the parts (start 2, count 3) and (start 0, count 2) give the first base's
        // frames 2, 3 and 4, then the second base's frames 0 and 1, five in all.
        for (int frame = part.start; frame < part.start + part.count; ++frame) _using.push_back(base->GetFrame(frame));
    }
    ASSERT(_using.size() > 0);
}

void CutJoinAnimation::EndUsing() {
    ASSERT(_using.size() > 0);
    _using.clear();
}

UsingPointer<Texture> CutJoinAnimation::GetFrame(int index) {
    if (!CHECK(0 <= index && index < (int)_using.size())) return UsingPointer<Texture>();
    return _using[size_t(index)];
}

int CutJoinAnimation::GetFramesCount() {
    ASSERT(_using.size() > 0);
    return int(_using.size());
}
