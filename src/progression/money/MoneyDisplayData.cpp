/*
 * Reads the money displays' records from their elements. MoneyCounterData and StretchPanelData
 * nest the counter and flare records, so one call reads a whole element tree.
 */
#include "progression/money/MoneyDisplayData.h"

#include "core/xml/ElementReader.h"

namespace {

// The names the "align" attribute may take.
const EnumName<CaptionAlign> ALIGNS[] = {
    {"left", CaptionAlign::Left}, {"right", CaptionAlign::Right}, {"center", CaptionAlign::Center}};

}  // namespace

CountingFlareData CountingFlareData::Read(const ElementReader& reader) {
    CountingFlareData data;
    // Each attribute is read with no default, because the counting timer has none of its own.
    data.flareLife = reader.GetFloat("flareLife");
    data.flareOnce = reader.GetBool("flareOnce");
    data.minFlarePause = reader.GetFloat("minFlarePause");
    data.maxFlarePause = reader.GetFloat("maxFlarePause");
    data.beforeFirstFlare = reader.GetFloat("beforeFirstFlare");
    return data;
}

MoneyCounterData MoneyCounterData::Read(const ElementReader& reader) {
    MoneyCounterData data;
    const ElementReader options = reader.GetChild("options");
    data.variableName = options.GetString("variableName");
    data.oldValueStoreTo = options.GetString("oldValueStoreTo");
    data.font = options.GetString("font");
    // The prefix is always the table's "MoneyPrefix"; the attribute only confirms it.
    if (options.Has("prefixResourceName") && options.GetString("prefixResourceName") != "MoneyPrefix")
        options.ReportFault("prefixResourceName", "prefixResourceName == \"MoneyPrefix\"");
    data.countingFlare = CountingFlareData::Read(reader.GetChild("CountingFlare"));
    return data;
}

StretchPanelData StretchPanelData::Read(const ElementReader& reader) {
    StretchPanelData data;
    const ElementReader text = reader.GetChild("text");
    data.captionBeforeX = text.GetInt("beforeX");
    // A missing x or y places the caption at 0 on that axis.
    data.captionPoint = Point(text.GetIntOrDef("x", 0), text.GetIntOrDef("y", 0));
    data.captionFont = text.GetString("font");
    // With "id" present, the caption is a table text and "variable" is not read.
    if (text.Has("id")) {
        data.captionTextId = text.GetString("id");
    } else {
        data.captionVariable = text.GetString("variable");
    }
    // An unknown alignment is reported and taken as "left".
    data.captionAlign = text.GetEnumOrDef("align", ALIGNS, CaptionAlign::Left);

    const ElementReader money = reader.GetChild("invisibleText");
    data.moneyBeforeX = money.GetInt("beforeX");
    data.moneyPoint = Point(money.GetIntOrDef("x", 0), money.GetIntOrDef("y", 0));
    // Without an "invisibleText" element, the counter record keeps its defaults: empty names and
    // the flare's default values.
    if (money) data.money = MoneyCounterData::Read(money);

    // The panel picture's id comes from the "texture" child.
    data.textureId = reader.GetChild("texture").GetString("textureId");
    return data;
}

IfMoneyData IfMoneyData::Read(const ElementReader& reader) {
    IfMoneyData data;
    data.cost = reader.GetInt("cost");
    // "cost" and both template names are read with no defaults.
    data.enoughTemplate = reader.GetChild("enough").GetString("templateName");
    data.notEnoughTemplate = reader.GetChild("notEnough").GetString("templateName");
    return data;
}
