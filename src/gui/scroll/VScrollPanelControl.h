#pragma once
#include "gui/scroll/CommonScrollPanelControl.h"

#include <string>

// A scroll panel along y: its position is its in-parent y (up), and its XML y the default
// position. Its owner may also move it for a moment ("set Y " + n: moved, not stored, so the
// stored position takes over again at the next update) and ask where it stands ("get Y").
class VScrollPanelControl : public CommonScrollPanelControl {
public:
    VScrollPanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MoveTo(int pos) override { SetInParentPos(Point(GetInParentPos().x, pos)); }

    // "set Y " + integer first, then the panel's messages.
    void AcceptMessage(std::string message) override;
    // "get Y": the in-parent y in decimal.
    std::string AcceptMessageReply(std::string message) override;
};
