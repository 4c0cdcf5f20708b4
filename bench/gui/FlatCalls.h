#pragma once
// The flat reference's loops, in a file of their own: there the compiler knows nothing of the
// leaves' class, so every call goes through the virtual table as the tree's calls do, and
// neither can be inlined into the loop.
#include "core/object/ObjectWeakPointer.h"

#include <vector>

class Control;
class MouseMoveEvent;

void MoveOverAll(const std::vector<Control*>& leaves, const ObjectWeakPointer<MouseMoveEvent>& event);
void UpdateAll(const std::vector<Control*>& leaves, float dt);
