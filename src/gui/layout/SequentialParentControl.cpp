#include "gui/layout/SequentialParentControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "gui/layout/SequentialChildControl.h"

#include <algorithm>

std::vector<ObjectWeakPointer<SequentialChildControl>> SequentialParentControl::_children;

namespace {

// Where the last mark stands: the one of the parent being built innermost.
size_t LastMark(const std::vector<ObjectWeakPointer<SequentialChildControl>>& list) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == NULL) return i;
    return list.size();
}

}  // namespace

const ObjectWeakPointer<XmlElement>& SequentialParentControl::BeginSequence(const ObjectWeakPointer<XmlElement>& xe) {
    const bool isOutermost = _children.empty();
    // The mark goes on first: a report thrown by the check still finds it to take off.
    _children.push_back(ObjectWeakPointer<SequentialChildControl>());
    CHECK_AS(isOutermost, "_children.size() == 0");
    return xe;
}

std::vector<ObjectWeakPointer<SequentialChildControl>> SequentialParentControl::EndSequence() {
    const size_t mark = std::min(LastMark(_children), _children.size());
    std::vector<ObjectWeakPointer<SequentialChildControl>> own;
    if (mark < _children.size()) own.assign(_children.begin() + static_cast<std::ptrdiff_t>(mark) + 1, _children.end());
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(mark), _children.end());
    // The list holds nothing between two builds, not even its storage.
    if (_children.empty()) std::vector<ObjectWeakPointer<SequentialChildControl>>().swap(_children);
    return own;
}

SequentialParentControl::SequentialParentControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe) try
    : FixedChildrenListControl(parent, BeginSequence(xe)) {
    const std::vector<ObjectWeakPointer<SequentialChildControl>> children = EndSequence();
    const ElementReader sequence = ElementReader(xe).GetChild("sequence");
    const int y1 = ReadCoordinate(sequence, "y1");
    const int x1 = ReadCoordinate(sequence, "x1");
    const int dy = ReadCoordinate(sequence, "dy");
    const int dx = ReadCoordinate(sequence, "dx");
    int k = 0;
    for (const ObjectWeakPointer<SequentialChildControl>& child : children) {
        // Every child of the list lives: the subtree that holds them was built just now.
        if (SequentialChildControl* item = child.GetIfAlive()) item->SetInParentPos(Point(x1 + k * dx, y1 + k * dy));
        ++k;
    }
} catch (...) {
    // A report thrown while the subtree was built: the list must not stay open for the next screen.
    EndSequence();
    throw;
}

void SequentialParentControl::RegisterChild(const ObjectWeakPointer<SequentialChildControl>& child) {
    if (!CHECK_AS(_children.size() > 0, "_children.size() > 0")) return;
    _children.push_back(child);
}
