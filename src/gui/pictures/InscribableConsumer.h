#pragma once
#include "core/math/FPoint.h"
#include "core/object/ObjectWeakPointer.h"
#include "gui/framework/FixedChildrenListControl.h"

#include <vector>

class InscribableControl;

// A container that knows the InscribableControls built inside its subtree, in the order they were
// built, and asks them for the screen points they cover (a tooltip fits its frame around its
// texts so). The subtree is built by the base, so the controls are collected through a list that
// is open exactly while a consumer is being built.
//
// A collected control may go while the consumer lives (a text inside a switch that rebuilds its
// child): such entries are skipped. A consumer built inside another consumer's subtree is
// reported; it then collects what is built inside it, and the outer one the rest.
class InscribableConsumer : public FixedChildrenListControl {
public:
    InscribableConsumer(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    // Clears the list and fills it with the points of every collected control that still lives;
    // an empty result is reported.
    void GetPoints(std::vector<FPoint>& points);
    // The same without the report, for a consumer that says once what an empty result means to it.
    void CollectPoints(std::vector<FPoint>& points);
    size_t GetCollectedCount() const { return _inscriptions.size(); }

    // Called by every InscribableControl as it is built: listed while a consumer is being built.
    static void Collect(const ObjectWeakPointer<InscribableControl>& control);

private:
    // Opens this consumer's part of the collecting list; returns parent unchanged, so it can run
    // before the base is built.
    static const ObjectWeakPointer<Control>& BeginCollecting(const ObjectWeakPointer<Control>& parent);
    // Takes the entries after this consumer's mark off the list.
    void EndCollecting();

    size_t _collectStart = 0;
    std::vector<ObjectWeakPointer<InscribableControl>> _inscriptions;
};
