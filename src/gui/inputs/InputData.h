#pragma once
#include "core/math/Color.h"

#include <string>
#include <vector>

class ElementReader;

// The records the input controls' elements are read into, once, before the controls are built.

// Which variable set a check box's variable lives in.
enum class VariableMode { Local, Global, GlobalLocal };
// The picture a check box shows until the first move; Other: a word that is neither name.
enum class CheckBoxStart { Unchecked, Checked, Other };

// A CheckBoxControl element: "textures" with "uncheckedNormalId", "uncheckedActiveId",
// "checkedNormalId", "checkedActiveId" and "start" ("unchecked"); "variable" with "name", "mode"
// ("local", "global" or "global-local") and "defaultValue".
struct CheckBoxControlData {
    std::string uncheckedNormalId, uncheckedActiveId, checkedNormalId, checkedActiveId;
    CheckBoxStart start = CheckBoxStart::Unchecked;
    std::string variableName;
    VariableMode mode = VariableMode::GlobalLocal;
    bool defaultValue = false;

    static CheckBoxControlData Read(const ElementReader& checkBox);
};

// A SliderControl element: "sound" (optional), "textures" with the six ids, "button" with
// "minX", "maxX", "range", "defaultDragX", and "variable" with "name" and "defaultValue".
struct SliderControlData {
    std::string sound;
    std::string backNormalId, backActiveId, frontNormalId, frontActiveId, buttonNormalId, buttonActiveId;
    int minX = 0, maxX = 0, range = 0, defaultDragX = 0;
    std::string variableName;
    float defaultValue = 0.0f;

    static SliderControlData Read(const ElementReader& slider);
};

// An EditControl element: "width/@value", "font/@name", "cursor/@width,@color",
// "disallowedSymbols/@template,@textFormat,@dos,@extra", "align" ("center"), "password" (false)
// and "messageReceiver" (read by the receiver itself).
struct EditControlData {
    int width = 0;
    std::string fontName;
    int cursorWidth = 0;
    Color cursorColor;
    // The forbidden characters, in the order the flags list them, then the extra ones.
    std::string disallowedSymbols;
    // 0 left, 2 centred (the alignment codes of the render device's printing); an unknown word
    // is reported and centres.
    int align = 2;
    bool isPassword = false;

    static EditControlData Read(const ElementReader& edit);
};

// A "key" of a KeyListeningControl: the key ("VK_" and a name, or a decimal virtual-key code),
// and the message and its receiver.
struct KeyBindingData {
    std::string value;
    std::string receiver;
    std::string message;
};

// A KeyListeningControl element: "keys", whose children are all "key" elements with "value",
// "receiver" and "message".
struct KeyListeningControlData {
    std::vector<KeyBindingData> keys;

    static KeyListeningControlData Read(const ElementReader& control);
};

// An FpsControl element: "variable" with "name" and "defaultValue", "font" with "name".
struct FpsControlData {
    std::string variableName;
    bool defaultValue = false;
    std::string fontName;

    static FpsControlData Read(const ElementReader& control);
};

// A TimeScaleControl element: "font" with "name", "scales" whose attributes, in document order,
// are the scales (the first must be 1, each above 0).
struct TimeScaleControlData {
    std::string fontName;
    // The texts as written, and their values (a scale not above 0 is reported and left out).
    std::vector<std::string> scales;
    std::vector<float> values;

    static TimeScaleControlData Read(const ElementReader& control);
};
