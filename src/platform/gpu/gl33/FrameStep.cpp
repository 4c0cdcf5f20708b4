/*
 * Compares two frame steps apart from their triangles. Clears are compared by what they clear and
 * with which values; draws by state and by each texture slot's handle and contents.
 */
#include "platform/gpu/gl33/FrameStep.h"

namespace gpu {

bool FrameStep::SameHead(const FrameStep& other) const {
    if (clear != other.clear) return false;
    if (clear)
        return clearColor == other.clearColor && clearDepth == other.clearDepth && argb == other.argb &&
               depthValue == other.depthValue;
    // A draw without a state matches nothing, not even itself.
    if (state == nullptr || other.state == nullptr || !SameState(*state, *other.state) ||
        textureCount != other.textureCount)
        return false;
    for (int i = 0; i < textureCount; ++i)
        if (textures[i] != other.textures[i] || contents[i] != other.contents[i]) return false;
    return true;
}

}  // namespace gpu
