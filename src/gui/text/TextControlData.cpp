/*
 * Reads the XML elements of the dynamic-text and flashing-string controls into plain data. Each
 * Read walks one control element through ElementReader, uses defaults where an attribute is
 * optional and reports faults at the attribute they concern.
 */
#include "gui/text/TextControlData.h"

#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/ResourceManager.h"
#include "gui/templates/TemplateLib.h"

DynamicTextControlData DynamicTextControlData::Read(const ElementReader& reader, bool isOneCurve) {
    DynamicTextControlData data;
    data.pause = reader.GetFloatOrDef("pause", 0.0f);
    // isOneCurve picks which timing is read; the fields of the other timing stay 0.
    if (isOneCurve) {
        data.time = reader.GetFloat("time");
    } else {
        data.start = reader.GetFloat("start");
        data.idle = reader.GetFloat("idle");
        data.finish = reader.GetFloat("finish");
    }
    const ElementReader div = reader.GetChild("div");
    data.fontName = div.GetString("fontName");
    // The lines may come from a text or template; the font stays the control's own.
    ElementReader lines = div;
    if (div.Has("resourceName")) lines = ElementReader(TemplateLib::GetTemplate(div.GetString("resourceName")));
    if (!lines) return data;
    // Without a line the control is reported and draws nothing.
    const ElementReader first = lines.GetChild("line", "lineXml != NULL");
    bool isLine = false;
    // isLine latches at the first "line" child: children before it are skipped, and every child
    // from it on is taken whatever its name, so for "title, line, text" both the line and the text
    // become line texts.
    for (const ElementReader& line : lines.GetChildren()) {
        isLine = isLine || line.GetElement() == first.GetElement();
        if (!isLine) continue;
        if (line.Has("resourceName"))
            data.lineTexts.push_back(resourceManager.GetString(line.GetString("resourceName")));
        else
            data.lineTexts.push_back(line.GetElement()->GetText());
    }
    return data;
}

FlashingStringControlData FlashingStringControlData::Read(const ElementReader& reader) {
    FlashingStringControlData data;
    const ElementReader line = reader.GetChild("line");
    if (line) {
        data.fontName = line.GetString("fontName");
        const std::string align = line.GetString("align");
        // align keeps its default 2 for "center" and also for an unknown word, which is reported
        // but still centres.
        if (align == "left")
            data.align = 0;
        else if (align == "right")
            data.align = 1;
        else if (align != "center")
            line.ReportFault("align", "align == \"center\"");
        const std::string name = line.GetString("resourceName");
        // While where lives, a report raised by the resource lookup can name this attribute and
        // its value.
        ReportContext where([&] { return line.DescribeLocation("attribute \"resourceName\" = \"" + name + "\""); });
        data.text = resourceManager.GetString(name);
    }
    const ElementReader flash = reader.GetChild("flash");
    if (flash) {
        data.color = flash.GetColor("color");
        data.period = flash.GetFloat("period");
        // Written as !(x > 0) so that nan fails too; the value read is kept after the report.
        if (!(data.period > 0.0f)) flash.ReportFault("period", "_period > 0.0f");
        data.maxAlpha = flash.GetFloat("maxAlpha");
        if (!(data.maxAlpha > 0.0f)) flash.ReportFault("maxAlpha", "_maxAlpha > 0.0f");
    }
    return data;
}
