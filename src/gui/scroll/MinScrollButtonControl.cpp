/*
 * Builds the min-side scroll button by handing the shared base this side's receiver suffix, press
 * texts and limit messages.
 */
#include "gui/scroll/MinScrollButtonControl.h"

namespace {

const ScrollButtonControl::Side kMinSide = {
    " min button", "min pressed", "min not pressed", "position maximal", "position not maximal"};

}  // namespace

MinScrollButtonControl::MinScrollButtonControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ScrollButtonControl(parent, xe, kMinSide) {}
