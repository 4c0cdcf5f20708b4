#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "engine/resources/Animation.h"

class XmlElement;

// Builds the frame-animation kind the element is named after; another name is reported and
// gives an empty pointer.
ObjectSmartPointer<Animation> CreateAnimation(const ObjectWeakPointer<XmlElement>& xe);

// Lets the resource manager build the animation kinds of this layer and fill its copied
// templates; the program calls it once at start-up, before any resource file is read.
void RegisterAnimationResources();
