/*
 * Calls the script function and screens its answer, so every caller gets a finite rate above 0:
 * the last good answer, or 1 until one comes.
 */
#include "hiddenobject/fish/ScriptRateHook.h"

#include "core/convert/Float.h"
#include "core/report/ReportError.h"
#include "engine/lua/ScriptMap.h"

#include <cmath>

float ScriptRateHook::Ask(float argument) {
    const float answer = CallLuaFunction<float>(_function, argument);
    if (answer > 0.0f && std::isfinite(answer)) {
        _value = answer;
    } else if (!_isReported) {
        // The flag is set on the first bad answer, so a hook asked every frame reports only once.
        _isReported = true;
        REPORT_ERROR("Script function " + _function + " answered " + Float::ToString(answer) +
                     ", not a rate above 0; the previous rate " + Float::ToString(_value) + " is kept");
    }
    return _value;
}
