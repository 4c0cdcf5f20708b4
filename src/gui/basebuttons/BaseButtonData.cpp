/*
 * Reads a widget's element into the plain records its constructor uses. Button and SlideButton
 * share PushWidgetData::Read and then add their own attributes, while SlideBar and ButtonSet read
 * all of theirs directly. Required attributes go through GetString and optional ones through
 * GetStringOrDef.
 */
#include "gui/basebuttons/BaseButtonData.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"

PushWidgetData PushWidgetData::Read(const ElementReader& widget) {
    PushWidgetData data;
    data.position = Point(ReadCoordinate(widget, "x"), ReadCoordinate(widget, "y"));
    data.normal = widget.GetString("normal");
    data.active = widget.GetString("active");
    data.receiver = widget.GetString("receiver");
    data.onDownMsg = widget.GetStringOrDef("onDownMsg", "");
    data.onPressedMsg = widget.GetStringOrDef("onPressedMsg", "");
    // The context help is optional. Without the child the record keeps its default "none", which
    // BaseButton takes as no help.
    if (const ElementReader help = widget.FindChild("contextHelp"))
        data.contextHelpTemplate = help.GetString("templateName");
    // Without a "sounds" child all three samples keep their "null" defaults, the same as a child
    // that lacks an attribute.
    if (const ElementReader sounds = widget.FindChild("sounds")) {
        data.overSound = sounds.GetStringOrDef("onOver", "null");
        data.downSound = sounds.GetStringOrDef("onDown", "null");
        data.pressedSound = sounds.GetStringOrDef("onPressed", "null");
    }
    return data;
}

ButtonWidgetData ButtonWidgetData::Read(const ElementReader& widget) {
    ButtonWidgetData data;
    data.common = PushWidgetData::Read(widget);
    data.pressed = widget.GetString("pressed");
    data.disabled = widget.GetStringOrDef("disabled", "");
    return data;
}

SlideButtonData SlideButtonData::Read(const ElementReader& widget) {
    SlideButtonData data;
    data.common = PushWidgetData::Read(widget);
    data.slide = Point(ReadCoordinate(widget, "slideX"), ReadCoordinate(widget, "slideY"));
    return data;
}

SlideBarData SlideBarData::Read(const ElementReader& widget) {
    SlideBarData data;
    data.normal = widget.GetString("normal");
    data.active = widget.GetString("active");
    data.position = Point(ReadCoordinate(widget, "x"), ReadCoordinate(widget, "y"));
    data.length = widget.GetSize("length");
    data.height = widget.GetSize("height");
    return data;
}

ButtonSetData ButtonSetData::Read(const ElementReader& widget) {
    ButtonSetData data;
    // s is the selected tab and h the lit one, so s = 1 and h = 2 read "pressed12".
    for (int s = 0; s < 3; ++s)
        for (int h = 0; h < 3; ++h)
            data.pressed[s][h] = widget.GetString("pressed" + std::to_string(s) + std::to_string(h));
    data.position = Point(ReadCoordinate(widget, "x"), ReadCoordinate(widget, "y"));
    data.width = widget.GetSize("width");
    data.height = widget.GetSize("height");
    return data;
}
