#pragma once
#include <string>

// A script function the game asks every frame for a speed or a time scale (a penalty fish's,
// a seahorse's). Its answer divides times and scales steps, so an answer that is 0, negative or
// not a number would stop a fish for good or send it to infinity: such an answer is reported
// (once per hook, as it comes every frame) and the previous answer stands, 1 before the first.
class ScriptRateHook {
public:
    explicit ScriptRateHook(const std::string& function) : _function(function) {}

    float Ask(float argument);

private:
    std::string _function;
    float _value = 1.0f;
    bool _isReported = false;
};
