#pragma once
#include "core/math/Point.h"

#include <string>

class ElementReader;

// The records the button elements are read into, once, before the buttons are built.

// "flashing": the hover image pulses over the normal one ("period" seconds, up to "maxAlpha").
struct ButtonFlashingData {
    bool isFlashing = false;
    float period = 0.0f;
    float maxAlpha = 0.0f;

    static ButtonFlashingData Read(const ElementReader& button);
};

// "sounds": the samples of lighting up ("activeId") and of the press ("pressedId").
struct ButtonSoundsData {
    std::string activeSound = "button_active";
    std::string pressedSound = "button_pressed";

    static ButtonSoundsData Read(const ElementReader& button);
};

// "message": what a click sends ("value") and to whom ("receiver"); both required.
struct ButtonMessageData {
    std::string message;
    std::string receiver;

    static ButtonMessageData Read(const ElementReader& button);
};

// A ButtonControl element: "textures" (required) with "normalId", "activeId", "pressedId", the
// optional "frameId" (with "frameX" and "frameY") and "disabledId"; "flashing"; "sounds"; "events"
// with "receiver", "onActive", "onPressed", "onNormal" and "onDisabled" (all required in it).
struct ButtonControlData {
    std::string normalId, activeId, pressedId, frameId, disabledId;
    Point frameOffset;
    ButtonFlashingData flashing;
    ButtonSoundsData sounds;
    // Empty without "events": no state message is sent then.
    std::string receiver;
    std::string onActive, onPressed, onNormal, onDisabled;

    static ButtonControlData Read(const ElementReader& button);
};

// A ButtonDownControl element: "textures" (required) with "normalId", "activeId", "pressedId",
// the light layers "normalLigthId", "activeLigthId", "pressedLigthId" and "frameId" (all
// required; the attribute names keep their old spelling) and "disabledId" (optional);
// "flashing", "sounds" as for ButtonControl; "downShift" with "value".
struct ButtonDownControlData {
    std::string normalId, activeId, pressedId;
    std::string normalLightId, activeLightId, pressedLightId;
    std::string frameId, disabledId;
    ButtonFlashingData flashing;
    ButtonSoundsData sounds;
    float downShift = 0.0f;

    static ButtonDownControlData Read(const ElementReader& button);
};
