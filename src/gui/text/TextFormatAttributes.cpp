/*
 * Applies a text element's format attributes to the inherited format and reads bounded scale
 * attributes.
 */
#include "gui/text/TextFormatAttributes.h"

#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"

ObjectSmartPointer<TextFormat> ChangeFormatByAttributes(
    const ElementReader& reader, const ObjectSmartPointer<TextFormat>& format) {
    ObjectSmartPointer<TextFormat> f = format;
    if (reader.Has("fontName")) {
        const std::string fontName = reader.GetString("fontName");
        // The context lets a failed font check in ChangeFont name this attribute and its value.
        ReportContext where([&] { return reader.DescribeLocation("attribute \"fontName\" = \"" + fontName + "\""); });
        f = f->ChangeFont(fontName);
    }
    if (reader.Has("fontScale")) f = f->ChangeFontScale(ReadTextScale(reader, "fontScale", 1.0f));
    if (reader.Has("heightScale")) f = f->ChangeHeightScale(ReadTextScale(reader, "heightScale", 1.0f));
    return f;
}

float ReadTextScale(const ElementReader& reader, const char* name, float def) {
    const float scale = reader.GetFloatOrDef(name, def);
    // nan fails both comparisons, so it is reported and gives def as well.
    if (scale >= -MAX_TEXT_SCALE && scale <= MAX_TEXT_SCALE) return scale;
    reader.ReportFault(name, "-100 <= scale && scale <= 100");
    return def;
}
