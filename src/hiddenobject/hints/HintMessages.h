#pragma once
#include <string>

// The texts the play field and the found hint items send the seahorses' container, read into
// records. A malformed text is reported with the check it fails and gives false: the message
// then changes nothing. Coordinates must be whole ints within the play field's reach (a text
// from a level file could hold anything).
namespace hintmessages {

// "show hint at " + X + ":" + Y + " on item " + ID (the argument after "show hint at ").
struct ShowHint {
    int x = 0;
    int y = 0;
    std::string itemId;
};
bool ParseShowHint(const std::string& argument, ShowHint& request);

// "Create seahorse \"" + NAME + "\" at " + X + ":" + Y (the argument after "Create seahorse ").
struct CreateSeahorse {
    std::string name;
    int x = 0;
    int y = 0;
};
bool ParseCreateSeahorse(const std::string& argument, CreateSeahorse& request);

// "Set seahorse \"" + NAME + "\" additional angle = " + V, or "... additional scale = " + V
// (the argument after "Set seahorse ").
struct SetSeahorse {
    std::string name;
    bool isAngle = false;
    float value = 0.0f;
};
bool ParseSetSeahorse(const std::string& argument, SetSeahorse& request);

}  // namespace hintmessages
