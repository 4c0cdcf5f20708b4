/*
 * Builds the max-side scroll button by handing the shared base this side's receiver suffix, press
 * texts and limit messages.
 */
#include "gui/scroll/MaxScrollButtonControl.h"

namespace {

const ScrollButtonControl::Side kMaxSide = {
    " max button", "max pressed", "max not pressed", "position minimal", "position not minimal"};

}  // namespace

MaxScrollButtonControl::MaxScrollButtonControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ScrollButtonControl(parent, xe, kMaxSide) {}
