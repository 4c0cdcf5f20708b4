/*
 * Paints a fade: an untextured black rectangle the size of the logical screen, at the given alpha.
 */
#include "gui/dialogs/ScreenFade.h"

#include "engine/render/RenderScopes.h"

void DrawBlackScreen(const Point& corner, float alpha) {
    TextureOffScope flat(Render::device);
    AlphaScope fade(Render::device, alpha);
    ColorScope black(Render::device, Color(0, 0, 0, 255));
    Render::device.DrawRect(corner.x, corner.y, 800, 600);
}
