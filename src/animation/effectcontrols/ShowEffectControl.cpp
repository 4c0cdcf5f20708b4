/*
 * Starts its single effect in the constructor at its place in the parent's frame, and adds no
 * behaviour after that.
 */
#include "animation/effectcontrols/ShowEffectControl.h"

#include "core/xml/ElementReader.h"

ShowEffectControl::ShowEffectControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : PlacedEffectsControl(parent, xe) {
    const ElementReader reader(xe);
    const std::string name = reader.GetString("effect");
    if (reader.Has("effect")) StartAt(name, float(GetInParentPos().x), float(GetInParentPos().y));
}
