#pragma once
#include "core/math/Point.h"

#include <string>

class ElementReader;

// The records the widgets' elements are read into. The owner chooses the element (a named child
// of its own, say); the widget's data are its attributes and two optional children.

// What a Button and a SlideButton share: "x", "y", "normal", "active", "receiver" (required),
// "onDownMsg", "onPressedMsg" (empty when missing), "contextHelp/@templateName" and
// "sounds/@onOver,@onDown,@onPressed" (each "null", silence, when missing).
struct PushWidgetData {
    Point position;
    std::string normal, active;
    std::string receiver, onDownMsg, onPressedMsg;
    std::string contextHelpTemplate = "none";
    std::string overSound = "null", downSound = "null", pressedSound = "null";

    static PushWidgetData Read(const ElementReader& widget);
};

// A Button: the shared part, "pressed" (required) and "disabled" (optional).
struct ButtonWidgetData {
    PushWidgetData common;
    std::string pressed, disabled;

    static ButtonWidgetData Read(const ElementReader& widget);
};

// A SlideButton: the shared part and the slide, "slideX" and "slideY".
struct SlideButtonData {
    PushWidgetData common;
    Point slide;

    static SlideButtonData Read(const ElementReader& widget);
};

// A SlideBar: "normal", "active" (the knob), "x", "y" (the track's left end, vertically its
// middle), "length" and "height" of the track.
struct SlideBarData {
    std::string normal, active;
    Point position;
    int length = 0, height = 0;

    static SlideBarData Read(const ElementReader& widget);
};

// A ButtonSet: "pressed00" to "pressed22" (the picture with tab S selected and tab H lit is
// "pressed" S H), "x", "y", and each band's "width" and "height".
struct ButtonSetData {
    std::string pressed[3][3];
    Point position;
    int width = 0, height = 0;

    static ButtonSetData Read(const ElementReader& widget);
};
