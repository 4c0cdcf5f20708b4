#include "core/xml/XmlElementPath.h"

#include "core/xml/model/XmlElement.h"
#include "core/xml/read/XmlElementRead.h"

#include <vector>

namespace {

// One step of a path: the name, and the place among the parent's children of that name when
// there are several.
std::string Step(const XmlElement& parent, const XmlElement& child) {
    int count = 0;
    int place = 0;
    for (XmlNode* node = parent.GetFirstChildLinked(); node != nullptr && !parent.IsChildTail(node);
         node = node->GetNextLinked()) {
        const XmlElement* sibling = dynamic_cast<const XmlElement*>(node);
        if (sibling == nullptr || !(sibling->PeekName() == child.PeekName())) continue;
        ++count;
        if (sibling == &child) place = count;
    }
    const std::string name = child.PeekName().str();
    return count > 1 ? name + "[" + std::to_string(place) + "]" : name;
}

// Collects the steps from below parent down to target, innermost first; false when target is
// not in parent's tree. Far deeper than any file the reader accepts, the search gives up.
bool FindSteps(const XmlElement& parent, const XmlElement* target, std::vector<std::string>& steps, int depth) {
    if (depth > 8 * XmlElementRead::MAX_DEPTH) return false;
    for (XmlNode* node = parent.GetFirstChildLinked(); node != nullptr && !parent.IsChildTail(node);
         node = node->GetNextLinked()) {
        const XmlElement* child = dynamic_cast<const XmlElement*>(node);
        if (child == nullptr) continue;
        if (child == target || FindSteps(*child, target, steps, depth + 1)) {
            steps.push_back(Step(parent, *child));
            return true;
        }
    }
    return false;
}

}  // namespace

namespace XmlElementPath {

std::string From(const XmlElement* root, const XmlElement* target) {
    if (root == nullptr) return std::string();
    std::string path = root->PeekName().str();
    if (root == target) return path;
    std::vector<std::string> steps;
    if (!FindSteps(*root, target, steps, 0)) return std::string();
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) path += "/" + *step;
    return path;
}

}  // namespace XmlElementPath
