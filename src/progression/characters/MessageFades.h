#pragma once
#include "core/motion/FlarePosition.h"
#include "progression/characters/DialogMessage.h"
#include "progression/characters/DialogStage.h"

#include <memory>

// The fades between the messages of a character dialog: the message on show leaving, the next
// one appearing after its delay (with the "hint_show" sample as it begins), the whole panel
// hiding. The characters' dialog and the tutorial run them alike; each decides what a fade's
// start and end mean for it, so the timers stay open to them.
struct MessageFades {
    static constexpr float TRANSITION_TIME = 0.3f;

    std::unique_ptr<FlarePosition> show;
    std::unique_ptr<FlarePosition> leaving;
    std::unique_ptr<FlarePosition> hide;

    void StartShow(float delay) { show.reset(Fade(delay)); }
    void StartLeaving() { leaving.reset(Fade(0.0f)); }
    void StartHide() { hide.reset(Fade(0.0f)); }

    bool IsShowing() const { return show && show->IsFlaring(); }
    bool IsLeaving() const { return leaving && leaving->IsFlaring(); }

    // Advances the leaving and appearing fades (the hiding one is the owner's: its end means
    // something different to each).
    void Update(float dt);

    // Draws the leaving message and the appearing or standing one through
    // `draw(message, phase, t)`.
    template <class Draw>
    void DrawMessages(const DialogMessage& previous, const DialogMessage& current, Draw draw) const {
        if (IsLeaving()) draw(previous, DialogStage::Phase::Leaving, leaving->GetPosition());
        if (IsShowing())
            draw(current, DialogStage::Phase::Appearing, show->GetPosition());
        else if (show && show->HasFlared())
            draw(current, DialogStage::Phase::Still, 1.0f);
    }

private:
    static FlarePosition* Fade(float delay) { return new FlarePosition(TRANSITION_TIME, true, 0.0f, 0.0f, delay); }
};
