/*
 * The colour scope lasts only for the children's draw, so the colour reaches just this control's
 * subtree.
 */
#include "gui/panels/ColorControl.h"

#include "core/xml/ElementReader.h"
#include "engine/render/RenderScopes.h"

ColorControl::ColorControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), _color(ElementReader(xe).GetColor("color")) {}

void ColorControl::Draw() {
    ColorScope color(Render::device, _color);
    FixedChildrenListControl::Draw();
}
