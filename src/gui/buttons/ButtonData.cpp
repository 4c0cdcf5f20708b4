/*
 * Reads button elements into plain records. Each Read looks up its child elements, fills in what
 * is present and leaves the struct defaults otherwise. FindChild is used for the optional children
 * and GetChild for the required ones. ButtonControlData and ButtonDownControlData combine the
 * flashing and sounds readers with their own textures and events.
 */
#include "gui/buttons/ButtonData.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"

ButtonFlashingData ButtonFlashingData::Read(const ElementReader& button) {
    ButtonFlashingData data;
    // Without "flashing", the record stays off, with period and alpha at zero.
    if (const ElementReader flashing = button.FindChild("flashing")) {
        data.isFlashing = true;
        data.period = flashing.GetFloat("period");
        data.maxAlpha = flashing.GetFloat("maxAlpha");
    }
    return data;
}

ButtonSoundsData ButtonSoundsData::Read(const ElementReader& button) {
    ButtonSoundsData data;
    // Without "sounds", the default sample names from the struct remain.
    if (const ElementReader sounds = button.FindChild("sounds")) {
        data.activeSound = sounds.GetString("activeId");
        data.pressedSound = sounds.GetString("pressedId");
    }
    return data;
}

ButtonMessageData ButtonMessageData::Read(const ElementReader& button) {
    ButtonMessageData data;
    // GetChild is used, not FindChild, because this child is required.
    const ElementReader message = button.GetChild("message");
    data.message = message.GetString("value");
    data.receiver = message.GetString("receiver");
    return data;
}

ButtonControlData ButtonControlData::Read(const ElementReader& button) {
    ButtonControlData data;
    if (const ElementReader textures = button.GetChild("textures")) {
        data.normalId = textures.GetString("normalId");
        data.activeId = textures.GetString("activeId");
        data.pressedId = textures.GetString("pressedId");
        // The frame is optional; its coordinates are read only when it is named, so frameOffset
        // otherwise keeps its default.
        data.frameId = textures.GetStringOrDef("frameId", "");
        if (!data.frameId.empty())
            data.frameOffset = Point(ReadCoordinate(textures, "frameX"), ReadCoordinate(textures, "frameY"));
        data.disabledId = textures.GetStringOrDef("disabledId", "");
    }
    data.flashing = ButtonFlashingData::Read(button);
    data.sounds = ButtonSoundsData::Read(button);
    if (const ElementReader events = button.FindChild("events")) {
        // Each of the five is read with GetString, unlike the OrDef reads used for the optional
        // textures.
        data.receiver = events.GetString("receiver");
        data.onActive = events.GetString("onActive");
        data.onPressed = events.GetString("onPressed");
        data.onNormal = events.GetString("onNormal");
        data.onDisabled = events.GetString("onDisabled");
    }
    return data;
}

ButtonDownControlData ButtonDownControlData::Read(const ElementReader& button) {
    ButtonDownControlData data;
    if (const ElementReader textures = button.GetChild("textures")) {
        data.normalId = textures.GetString("normalId");
        data.activeId = textures.GetString("activeId");
        data.pressedId = textures.GetString("pressedId");
        // Unlike ButtonControl, the frame here is read with GetString and has no offset.
        data.normalLightId = textures.GetString("normalLigthId");
        data.activeLightId = textures.GetString("activeLigthId");
        data.pressedLightId = textures.GetString("pressedLigthId");
        data.frameId = textures.GetString("frameId");
        data.disabledId = textures.GetStringOrDef("disabledId", "");
    }
    data.flashing = ButtonFlashingData::Read(button);
    data.sounds = ButtonSoundsData::Read(button);
    // Without "downShift" the value stays 0, and the button neither sinks nor squashes.
    if (const ElementReader downShift = button.FindChild("downShift")) data.downShift = downShift.GetFloat("value");
    return data;
}
