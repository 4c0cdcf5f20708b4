#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectWeakPointer.h"

class ElementReader;

// The two delays of a help client, from its element "times": "initial" (required), how long the
// mouse must rest on the client before its help shows, and "reshow" (required, 0 to "initial"):
// when another help went away at most this long ago, this one starts at once. Shared by the
// client and the server that shows its help, each holding it by a counted pointer, so either may
// go first.
class HelpTimes : public Interface {
public:
    explicit HelpTimes(const ElementReader& times);

    float initialTime = 0.0f;
    float reshowTime = 0.0f;
};
