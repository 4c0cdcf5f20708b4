/*
 * Hands a trigger's command to its owning object once per pass, and reports a command that the
 * object does not take.
 */
#include "animation/movies/player/Trigger.h"

#include "animation/movies/player/MoviePlayerObject.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"

void Trigger::Apply() {
    ASSERT(!_applied);
    // The flag is set before the parent check, so a trigger without a parent still counts as
    // applied.
    _applied = true;
    if (!CHECK(_parent != nullptr)) return;
    if (_parent->HandleTrigger(this)) return;
    ReportContext where([this] {
        return "The movie object \"" + _parent->GetId() + "\" does not take the trigger command \"" + command + "\"";
    });
    CHECK_AS(false, "_parent->ApplyTrigger(this)");
}
