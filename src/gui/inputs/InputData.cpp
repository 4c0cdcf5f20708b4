/*
 * Turns each input control's XML element into its plain data record through ElementReader, with
 * one static Read for each record. A missing optional child leaves the record's defaults in place.
 * The attributes inside a child that is present are read with the plain getters. A word outside an
 * allowed set is reported with ReportFault on its attribute and mapped to a fallback, so the
 * control can still be built. The control constructors call these readers first, then reopen
 * children with FindChild when they need a place to report their own faults.
 */
#include "gui/inputs/InputData.h"

#include "core/object/ObjectWeakPointer.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlAttribute.h"
#include "core/xml/model/XmlElement.h"

// The two children are read independently. Without "textures" the four ids stay empty and start
// stays Unchecked. Without "variable" the name stays empty, mode stays GlobalLocal and
// defaultValue stays false.
CheckBoxControlData CheckBoxControlData::Read(const ElementReader& checkBox) {
    CheckBoxControlData data;
    if (const ElementReader textures = checkBox.GetChild("textures")) {
        data.uncheckedNormalId = textures.GetString("uncheckedNormalId");
        data.uncheckedActiveId = textures.GetString("uncheckedActiveId");
        data.checkedNormalId = textures.GetString("checkedNormalId");
        data.checkedActiveId = textures.GetString("checkedActiveId");
        // A missing "start" counts as "unchecked", so only a word that is present but unknown
        // reaches the Other branch.
        const std::string start = textures.GetStringOrDef("start", "unchecked");
        if (start == "unchecked") {
            data.start = CheckBoxStart::Unchecked;
        } else if (start == "checked") {
            data.start = CheckBoxStart::Checked;
        } else {
            textures.ReportFault("start", "false");
            data.start = CheckBoxStart::Other;
        }
    }
    if (const ElementReader variable = checkBox.GetChild("variable")) {
        data.variableName = variable.GetString("name");
        // Any other word is reported and taken as the last name, as it always was.
        const std::string mode = variable.GetString("mode");
        // Only "local" and "global" get their own modes. Every other word ends in GlobalLocal, and
        // it is reported unless it is exactly "global-local".
        if (mode == "local") {
            data.mode = VariableMode::Local;
        } else if (mode == "global") {
            data.mode = VariableMode::Global;
        } else {
            if (mode != "global-local") variable.ReportFault("mode", "mode == \"global-local\"");
            data.mode = VariableMode::GlobalLocal;
        }
        data.defaultValue = variable.GetBool("defaultValue");
    }
    return data;
}

// Only "sound" has a default (empty). Without "textures", "button" or "variable", the ids stay
// empty and the coordinates stay 0. The SliderControl constructor's geometry checks then report
// that (minX 0 is not below maxX 0).
SliderControlData SliderControlData::Read(const ElementReader& slider) {
    SliderControlData data;
    data.sound = slider.GetStringOrDef("sound", "");
    if (const ElementReader textures = slider.GetChild("textures")) {
        data.backNormalId = textures.GetString("backNormalId");
        data.backActiveId = textures.GetString("backActiveId");
        data.frontNormalId = textures.GetString("frontNormalId");
        data.frontActiveId = textures.GetString("frontActiveId");
        data.buttonNormalId = textures.GetString("buttonNormalId");
        data.buttonActiveId = textures.GetString("buttonActiveId");
    }
    if (const ElementReader button = slider.GetChild("button")) {
        data.minX = ReadCoordinate(button, "minX");
        data.maxX = ReadCoordinate(button, "maxX");
        data.range = ReadCoordinate(button, "range");
        data.defaultDragX = ReadCoordinate(button, "defaultDragX");
    }
    if (const ElementReader variable = slider.GetChild("variable")) {
        data.variableName = variable.GetString("name");
        data.defaultValue = variable.GetFloat("defaultValue");
    }
    return data;
}

// Every child is optional. A missing "width" or "cursor" leaves 0 and a default Color, and a
// missing "font" leaves the name empty.
EditControlData EditControlData::Read(const ElementReader& edit) {
    EditControlData data;
    if (const ElementReader width = edit.GetChild("width")) data.width = width.GetSize("value");
    if (const ElementReader font = edit.GetChild("font")) data.fontName = font.GetString("name");
    if (const ElementReader cursor = edit.GetChild("cursor")) {
        data.cursorWidth = cursor.GetSize("width");
        data.cursorColor = cursor.GetColor("color");
    }
    if (const ElementReader symbols = edit.GetChild("disallowedSymbols")) {
        // The flags append in a fixed order, and the extra characters go last as written, with no
        // duplicates removed. For example, template and dos set with extra "%" give "[]", then the
        // file-name characters, then "%".
        if (symbols.GetBool("template")) data.disallowedSymbols += "[]";
        if (symbols.GetBool("textFormat")) data.disallowedSymbols += "#{}";
        // What a file name cannot hold.
        if (symbols.GetBool("dos")) data.disallowedSymbols += "\\/:*?\"<>|";
        data.disallowedSymbols += symbols.GetStringOrDef("extra", "");
    }
    // Only "left" gives 0. "center", a missing attribute and any unknown word all give 2; the
    // unknown word is also reported. So no third alignment code comes out of here.
    const std::string align = edit.GetStringOrDef("align", "center");
    if (align == "left") {
        data.align = 0;
    } else {
        if (align != "center") edit.ReportFault("align", "false");
        data.align = 2;
    }
    data.isPassword = edit.GetBoolOrDef("password", false);
    return data;
}

// Children other than "key" are reported and skipped. That leaves data.keys holding exactly the
// "key" elements in document order, which lets the KeyListeningControl constructor pair binding i
// with the i-th "key" child.
KeyListeningControlData KeyListeningControlData::Read(const ElementReader& control) {
    KeyListeningControlData data;
    const ElementReader keys = control.GetChild("keys");
    for (const ElementReader& key : keys.GetChildren()) {
        if (key.GetName() != "key") {
            // The context lives to the end of this iteration, so the error raised next carries the
            // element's location.
            ReportContext where([&key] { return key.DescribeLocation("an element other than \"key\""); });
            ReportError("Assertion failed", "keyXml->GetName() == \"key\"", __FILE__, __LINE__);
            continue;
        }
        KeyBindingData binding;
        binding.value = key.GetString("value");
        binding.receiver = key.GetString("receiver");
        binding.message = key.GetString("message");
        data.keys.push_back(binding);
    }
    return data;
}

// Both children are optional. Without them the name and font stay empty and the default stays
// false.
FpsControlData FpsControlData::Read(const ElementReader& control) {
    FpsControlData data;
    if (const ElementReader variable = control.GetChild("variable")) {
        data.variableName = variable.GetString("name");
        data.defaultValue = variable.GetBool("defaultValue");
    }
    if (const ElementReader font = control.GetChild("font")) data.fontName = font.GetString("name");
    return data;
}

// The font is read before "scales". So when "scales" is missing, the record still has its font,
// and both lists are empty without a report.
TimeScaleControlData TimeScaleControlData::Read(const ElementReader& control) {
    TimeScaleControlData data;
    if (const ElementReader font = control.GetChild("font")) data.fontName = font.GetString("name");
    const ElementReader scales = control.GetChild("scales");
    if (!scales) return data;
    // The names are collected from the raw attribute list so that the scales keep their document
    // order. Each one is then read through the reader, as a float and, if kept, as its text. The
    // two vectors stay the same length and in step.
    std::vector<std::string> names;
    for (ObjectWeakPointer<XmlAttribute> attribute = scales.GetElement()->GetFirstAttribute(); attribute != NULL;
         attribute = attribute->GetNextAttribute())
        names.push_back(attribute->GetName());
    for (const std::string& name : names) {
        const float value = scales.GetFloat(name);
        // A scale of 0 would stop the game's clock for good, a negative one run it backwards.
        if (!(value > 0.0f)) {
            scales.ReportFault(name, "scale > 0.0f");
            continue;
        }
        data.scales.push_back(scales.GetString(name));
        data.values.push_back(value);
    }
    // The first kept value must be 1. For example, a="1" b="0.5" c="2" gives values 1, 0.5 and 2
    // and texts "1", "0.5" and "2".
    if (data.scales.empty()) {
        ReportContext where([&scales] { return scales.DescribeLocation("no scale is given"); });
        ReportError("Assertion failed", "_scales.size() > 0", __FILE__, __LINE__);
    } else if (data.values[0] != 1.0f) {
        scales.ReportFault(names[0], "Float::Parse(_scales[0]) == 1.0f");
    }
    return data;
}
