#include "aquarium/fish/FishParsers.h"

#include "core/convert/Int.h"

void ParseRange(const std::string& text, float& minOut, float& maxOut) {
    const size_t dot = text.find('.');
    if (dot == std::string::npos) {
        minOut = maxOut = float(Int::Parse(text));
        return;
    }
    minOut = float(Int::Parse(text.substr(0, dot)));
    // The second number starts after the two dots; a text that ends at the first has none.
    maxOut = float(Int::Parse(dot + 2 <= text.size() ? text.substr(dot + 2) : std::string()));
}

int ParseMouseAction(const std::string& text) {
    if (text == "run_away") return RUN_AWAY;
    if (text == "run_away_on_click") return RUN_AWAY_ON_CLICK;
    if (text == "love") return LOVE;
    if (text == "look") return LOOK;
    return MOUSE_ACTION_NONE;
}
