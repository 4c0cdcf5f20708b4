#include "gui/text/TextFormatAttributes.h"

#include "core/report/ReportContext.h"
#include "core/xml/ElementReader.h"

ObjectSmartPointer<TextFormat> ChangeFormatByAttributes(const ElementReader& reader,
                                                        const ObjectSmartPointer<TextFormat>& format) {
    ObjectSmartPointer<TextFormat> f = format;
    if (reader.Has("fontName")) {
        const std::string fontName = reader.GetString("fontName");
        ReportContext where([&] { return reader.DescribeLocation("attribute \"fontName\" = \"" + fontName + "\""); });
        f = f->ChangeFont(fontName);
    }
    if (reader.Has("fontScale")) f = f->ChangeFontScale(reader.GetFloat("fontScale"));
    if (reader.Has("heightScale")) f = f->ChangeHeightScale(reader.GetFloat("heightScale"));
    return f;
}
