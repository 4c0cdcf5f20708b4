/*
 * Runs one frame of the root container. The update passes dt down. The draw opens the scene and
 * 2-D mode, sets alpha blending, draws the root and then drawOver, closes 2-D mode, runs
 * beforePresent, ends the scene and then runs afterPresent.
 */
#include "gui/framework/ScreenFrame.h"

#include "engine/render/RenderDevice.h"
#include "gui/framework/ControlContainer.h"

void UpdateScreenFrame(float dt) {
    if (rootControlContainer != NULL) rootControlContainer->Update(dt);
}

void DrawScreenFrame(const FrameExtras& extras) {
    RenderDevice& device = Render::device;
    device.BeginScene();
    device.Begin2D();
    // Every control draws on alpha blending and finds the ordinary blend mode.
    device.SetAlphaBlend(true);
    device.SetBlendMode(BlendMode::Alpha);
    if (rootControlContainer != NULL) rootControlContainer->Draw();
    if (extras.drawOver) extras.drawOver();
    device.End2D();
    if (extras.beforePresent) extras.beforePresent();
    device.EndScene();
    if (extras.afterPresent) extras.afterPresent();
}
