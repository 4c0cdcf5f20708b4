/*
 * Advances the leaving fade, dropping it once done, and the appearing fade, playing "hint_show" on
 * the update in which it starts flaring.
 */
#include "progression/characters/MessageFades.h"

#include "engine/sound/SoundSystemImpl.h"

void MessageFades::Update(float dt) {
    if (leaving) {
        leaving->Update(dt);
        if (leaving->HasFlared()) leaving.reset();
    }
    if (show) {
        const bool wasShowing = show->IsFlaring();
        show->Update(dt);
        if (!wasShowing && show->IsFlaring()) Sound::soundSystem.PlaySample("hint_show");
    }
}
