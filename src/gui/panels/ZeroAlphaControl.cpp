/*
 * Wraps the base Draw in an alpha scope of 0.
 */
#include "gui/panels/ZeroAlphaControl.h"

#include "engine/render/RenderScopes.h"

void ZeroAlphaControl::Draw() {
    AlphaScope invisible(Render::device, 0.0f);
    FixedChildrenListControl::Draw();
}
