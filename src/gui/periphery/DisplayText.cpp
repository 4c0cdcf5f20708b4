/*
 * Checks fonts for the developer displays and prints their text through the render device.
 */
#include "gui/periphery/DisplayText.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"

bool CheckDisplayFont(const std::string& font, const ElementReader& where, const std::string& attribute) {
    if (Render::device.DoesFontExist(font)) return true;
    // Without an element there is no place to name, so the error is reported on its own.
    if (!where) {
        REPORT_ERROR("font '" + font + "' not found");
        return false;
    }
    // The context wraps the report that follows, adding the attribute's place and value to it.
    ReportContext context([&] { return where.DescribeLocation("attribute \"" + attribute + "\" = \"" + font + "\""); });
    REPORT_ERROR("font '" + font + "' not found");
    return false;
}

void PrintDisplayText(const std::string& font, const Point& at, const std::string& text, int align) {
    RenderDevice& device = Render::device;
    if (!device.DoesFontExist(font)) return;
    device.SetCurrentFont(font);
    device.PrintString(at, text, 1.0f, align, false);
}
