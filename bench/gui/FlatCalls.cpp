/*
 * Two loops that hand each leaf in turn the same mouse move, or the same time step, through a
 * virtual call.
 */
#include "FlatCalls.h"

#include "gui/framework/Control.h"
#include "gui/framework/input/MouseMoveEvent.h"

void MoveOverAll(const std::vector<Control*>& leaves, const ObjectWeakPointer<MouseMoveEvent>& event) {
    for (Control* leaf : leaves) leaf->MouseMove(event);
}

void UpdateAll(const std::vector<Control*>& leaves, float dt) {
    for (Control* leaf : leaves) leaf->Update(dt);
}
