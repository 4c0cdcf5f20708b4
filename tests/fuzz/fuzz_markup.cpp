#include "FuzzSupport.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/text/StaticTextLine.h"
#include "gui/text/StaticTextSpanOrLink.h"
#include "gui/text/TextCuter.h"
#include "gui/text/TextFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Any bytes as the markup of a line of rich text, as the attributes of a tag and as a text to cut
// into lines: each must come to an end whatever the braces, quotes and hash signs, and every run
// it made must take its part in the passes over the line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetErrorSink(&IgnoreReport);
    static const bool storeLoaded = [] {
        PermanentStorage::SetStorageFilePath(FuzzFolder() + "Storage.xml");
        PermanentStorage::SetDefaultFilePath(FuzzFolder() + "StorageDefault.xml");
        const std::string defaults =
            "<Storage><Globals/><Player name=\"Fuzz\"/><ActivePlayer name=\"Fuzz\"/></Storage>";
        WriteFuzzInput(
            FuzzFolder() + "StorageDefault.xml", reinterpret_cast<const uint8_t*>(defaults.data()), defaults.size());
        PermanentStorage::Load();
        return true;
    }();
    (void)storeLoaded;
    const std::string text(reinterpret_cast<const char*>(data), size);

    StaticTextSpanOrLink::ParseAttributes(text);
    {
        const ObjectSmartPointer<TextFormat> format(new TextFormat("nofont", 1.0f, 20, 0, "left", "bottom"));
        StaticTextLine line(text, format);
        std::vector<FPoint> points;
        Point pen(100, 300);
        line.AddPoints(points, pen);
        if (points.size() != 4 * line.GetSpans().size()) std::abort();
        ObjectSmartPointer<MouseMoveEvent> move(new MouseMoveEvent(110, 290, false));
        line.MouseMove(pen, move);
        line.Draw(pen);
    }
    std::vector<std::string> lines;
    TextCuter::CutByWords(100, "nofont", text, lines);
    TextCuter::CutByChars(100, "nofont", text, lines);
    return 0;
}
