/*
 * Looks up the named animation once, keeps its frame count, and wraps any index into that count.
 */
#include "aquarium/decorations/DecorationAnimation.h"

#include "core/xml/ElementReader.h"
#include "engine/resources/ResourceManager.h"

DecorationAnimation::DecorationAnimation(const ElementReader& reader) {
    const std::string id = reader.GetString("animationId");
    if (id.empty()) return;  // reported by the reader
    _animation = resourceManager.UseAnimation(id);
    if (_animation == NULL) return;  // reported by the resource manager
    _count = _animation->GetFramesCount();
    if (_count <= 0) {
        // Sets the count to 0 so HasFrames is false and GetFrame returns null.
        _count = 0;
        reader.ReportFault("animationId", "the animation has frames");
    }
}

UsingPointer<Texture> DecorationAnimation::GetFrame(int index) const {
    if (_count <= 0) return UsingPointer<Texture>();
    // The second modulo turns negative indices positive. For example, −1 with 5 frames gives (−1 +
    // 5) % 5 = 4.
    return _animation->GetFrame(((index % _count) + _count) % _count);
}
