/*
 * Builds one texture per frame from a template element, filling in "[frameId]" in a fresh copy for
 * each frame. All ids are worked out first, so the padding width is known before any copy is made.
 */
#include "animation/frames/TextureSetAnimation.h"

#include "animation/frames/FrameNumbers.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/textures/TextureCreator.h"
#include "gui/templates/TemplateLib.h"

#include <algorithm>
#include <string>
#include <vector>

TextureSetAnimation::TextureSetAnimation(const ObjectWeakPointer<XmlElement>& xe) {
    const ElementReader reader(xe);
    const int start = ReadFrameNumber(reader, "start");
    ASSERT(start >= 0);
    const int step = ReadFrameNumber(reader, "step");
    ASSERT(step != 0);
    const int count = ReadFrameNumber(reader, "count");
    if (!CHECK(count > 0)) return;

    std::vector<int> ids;
    size_t len = 0;
    for (int i = 0; i < count; ++i) {
        const int frameId = start + i * step;
        ASSERT(frameId >= 0);
        ids.push_back(frameId);
        // The padding width is the longest id. Example: start 8, step 1, count 4 gives ids 8 to 11
        // and width 2, so 8 becomes "08".
        len = std::max(len, std::to_string(frameId).length());
    }
    ASSERT(len > 0);

    // Sized before the template check, so a missing template still leaves count empty frames.
    _frames.resize(size_t(count));
    ObjectWeakPointer<XmlElement> textureXml = xe->GetFirstChildElement("texture");
    if (!CHECK(textureXml != NULL)) return;
    for (int i = 0; i < count; ++i) {
        if (ids[size_t(i)] < 0) continue;  // reported above; the frame stays empty
        std::string frameId = std::to_string(ids[size_t(i)]);
        while (frameId.length() < len) frameId = "0" + frameId;
        ASSERT(frameId.length() == len);
        // A fresh copy for each frame, so the template itself keeps its placeholder for the next
        // one.
        ObjectSmartPointer<XmlElement> copy(new XmlElement(XmlRaw(textureXml)));
        TemplateLib::ReplaceTextParameter(copy, "[frameId]", frameId);
        _frames[size_t(i)] = CreateTextureFromXml(copy);
        copy->CheckAllVisited();
    }
}
