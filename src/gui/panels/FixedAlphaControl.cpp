/*
 * Reads the "alphaMul" factor once when built, and on each draw runs the children's drawing inside
 * an alpha scope on the render device set to that factor.
 */
#include "gui/panels/FixedAlphaControl.h"

#include "core/xml/ElementReader.h"
#include "engine/render/RenderScopes.h"

FixedAlphaControl::FixedAlphaControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe) {
    const ElementReader reader(xe);
    _alphaMul = reader.GetFloat("alphaMul");
    // Reported and used as it is: the device clamps the factor.
    if (reader.Has("alphaMul") && !(0.0f <= _alphaMul && _alphaMul <= 1.0f))
        reader.ReportFault("alphaMul", "0.0f <= _alphaMul && _alphaMul <= 1.0f");
}

void FixedAlphaControl::Draw() {
    // The scope lives until Draw returns, so it covers everything the base Draw of the children
    // draws.
    AlphaScope alpha(Render::device, _alphaMul);
    FixedChildrenListControl::Draw();
}
