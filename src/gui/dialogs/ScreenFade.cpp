#include "gui/dialogs/ScreenFade.h"

#include "engine/render/RenderScopes.h"

void DrawBlackScreen(const Point& corner, float alpha) {
    Render::device.EnableTexture(false);
    {
        AlphaScope fade(Render::device, alpha);
        ColorScope black(Render::device, Color(0, 0, 0, 255));
        Render::device.DrawRect(corner.x, corner.y, 800, 600);
    }
    Render::device.EnableTexture(true);
}
