#include "gui/pictures/InscribableConsumer.h"

#include "core/report/ReportError.h"
#include "gui/pictures/InscribableControl.h"

#include <algorithm>

namespace {

// The collecting list: an empty entry marks where each consumer being built begins. It is empty
// whenever no consumer is being built.
std::vector<ObjectWeakPointer<InscribableControl>>& GlobalChildren() {
    static std::vector<ObjectWeakPointer<InscribableControl>> list;
    return list;
}

// Where the last mark stands: the one of the consumer being built innermost.
size_t LastMark() {
    const std::vector<ObjectWeakPointer<InscribableControl>>& list = GlobalChildren();
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == NULL) return i;
    return list.size();
}

}  // namespace

const ObjectWeakPointer<Control>& InscribableConsumer::BeginCollecting(const ObjectWeakPointer<Control>& parent) {
    std::vector<ObjectWeakPointer<InscribableControl>>& list = GlobalChildren();
    const bool isOutermost = list.empty();
    // The mark goes on first: a report thrown by the check still finds it to take off.
    list.push_back(ObjectWeakPointer<InscribableControl>());
    CHECK_AS(isOutermost, "_globalChildren.size() == 0");
    return parent;
}

InscribableConsumer::InscribableConsumer(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe) try
    : FixedChildrenListControl(BeginCollecting(parent), xe) {
    // Consumers built inside this one have taken their part off again: this one's mark is the
    // last one left.
    _collectStart = LastMark();
    EndCollecting();
} catch (...) {
    // A report thrown while the subtree was built: the list must not stay open for the next
    // screen.
    std::vector<ObjectWeakPointer<InscribableControl>>& list = GlobalChildren();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(std::min(LastMark(), list.size())), list.end());
}

void InscribableConsumer::EndCollecting() {
    std::vector<ObjectWeakPointer<InscribableControl>>& list = GlobalChildren();
    ASSERT(list.size() > 0);
    if (_collectStart >= list.size()) return;
    _inscriptions.assign(list.begin() + static_cast<std::ptrdiff_t>(_collectStart) + 1, list.end());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(_collectStart), list.end());
}

void InscribableConsumer::Collect(const ObjectWeakPointer<InscribableControl>& control) {
    std::vector<ObjectWeakPointer<InscribableControl>>& list = GlobalChildren();
    if (!list.empty()) list.push_back(control);
}

void InscribableConsumer::GetPoints(std::vector<FPoint>& points) {
    CollectPoints(points);
    ASSERT(points.size() > 0);
}

void InscribableConsumer::CollectPoints(std::vector<FPoint>& points) {
    points.clear();
    for (const ObjectWeakPointer<InscribableControl>& inscription : _inscriptions) {
        // The control went while this consumer lives.
        if (InscribableControl* control = inscription.GetIfAlive()) control->AddPoints(points);
    }
}
