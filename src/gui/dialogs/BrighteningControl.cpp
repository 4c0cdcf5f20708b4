/*
 * Counts time up to CHANGE_TIME and draws black whose opacity falls from 1 to 0 across it.
 */
#include "gui/dialogs/BrighteningControl.h"

#include "core/report/ReportError.h"
#include "gui/dialogs/ScreenFade.h"

#include <algorithm>

void BrighteningControl::Update(float dt) {
    ASSERT(dt > 0.0f);
    // Clamped, so the time stops at CHANGE_TIME; at 0.25 s the black is half opaque.
    _time = std::min(std::max(_time + dt, 0.0f), CHANGE_TIME);
}

void BrighteningControl::Draw() {
    ASSERT(0.0f <= _time && _time <= CHANGE_TIME);
    DrawBlackScreen(GetScreenPos(), 1.0f - _time / CHANGE_TIME);
}
