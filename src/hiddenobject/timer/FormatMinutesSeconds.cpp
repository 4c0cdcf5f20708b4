/*
 * Builds the clock text from whole seconds, padding one-digit seconds with a zero.
 */
#include "hiddenobject/timer/FormatMinutesSeconds.h"

std::string FormatMinutesSeconds(int seconds) {
    std::string rest = std::to_string(seconds % 60);
    if (rest.size() == 1) rest = "0" + rest;
    return std::to_string(seconds / 60) + ":" + rest;
}
