#include "aquarium/fish/FishAnimation.h"

#include "core/convert/Int.h"
#include "core/convert/String.h"
#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace {

UsingPointer<Animation> Use(const ElementReader& animations, const std::string& attribute) {
    const std::string id = animations.GetString(attribute);
    if (id.empty()) return UsingPointer<Animation>();  // reported by the reader
    // A missing one is reported by the resources, said here to be the kind's.
    ReportContext where([&] { return animations.DescribeLocation("attribute \"" + attribute + "\""); });
    return resourceManager.UseAnimation(id);
}

}  // namespace

FishAnimation::FishAnimation(const ElementReader& kindTemplate) {
    const ElementReader animations = kindTemplate.GetChild("animations");
    _side.push_back(Use(animations, "side"));
    _current = _side.front();
    // The extra views are numbered on from 1; the first gap ends them.
    for (int n = 1; animations && animations.Has("side_" + Int::ToString(n)); ++n)
        _side.push_back(Use(animations, "side_" + Int::ToString(n)));
    _front = Use(animations, "front");
    _back = Use(animations, "back");
}

void FishAnimation::SetAnimation(const std::string& name) {
    std::string rest = name;
    if (name == "side_swim") {
        _current = _side.front();
    } else if (String::IsHeadCut(rest, "side_swim_")) {
        const int n = Int::Parse(rest);
        // A figure the kind has no view for would index past the views read.
        if (!CHECK(0 <= n && n < GetSideCount())) return;
        _current = _side[size_t(n)];
    } else if (name == "front_turn") {
        _current = _front;
    } else if (name == "back_turn") {
        _current = _back;
    } else {
        ASSERT(false);
        return;
    }
    _currentName = name;
}

UsingPointer<Texture> FishAnimation::GetFrame(float phase) {
    if (_current == NULL) return UsingPointer<Texture>();
    const int count = _current->GetFramesCount();
    if (count <= 0) return UsingPointer<Texture>();
    // Taken round by whole turns; a phase that is no number shows the first frame.
    if (!std::isfinite(phase)) phase = 0;
    phase -= std::floor(phase);
    // A phase a hair below 0 comes round to 1 in float and would index one past the last frame.
    const int index = std::min(int(float(count) * phase), count - 1);
    return _current->GetFrame(index);
}
