/*
 * Builds and draws a developer's text page about the hidden-object progression. Read takes the
 * page's settings from the element, with count and columns bounded. The constructor reads them and
 * calls Refresh, which rebuilds two lists of lines from the locations, the player's progress and
 * the visibility pictures. Draw only prints those lists, so the page shows what the last Refresh
 * saw until Refresh is called again.
 */
#include "hiddenobject/developer/NextLevelsControl.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"
#include "engine/render/RenderDevice.h"
#include "gui/periphery/DisplayText.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/visibility/ObjectsVisibility.h"

#include <algorithm>

NextLevelsData NextLevelsData::Read(const ElementReader& reader) {
    NextLevelsData data;
    // Every level looked ahead is drawn from the locations like a real one: a hostile count would
    // hang the page, and columns or their width near the int range would overflow the placing.
    if (reader.Has("count")) data.count = reader.GetIntInRange("count", 0, NextLevelsData::MAX_COUNT);
    // The default seed goes through int and back unchanged. A negative seed in the file becomes a
    // large unsigned one.
    data.seed = static_cast<uint32_t>(reader.GetIntOrDef("seed", static_cast<int>(data.seed)));
    if (reader.Has("columns")) data.columns = reader.GetIntInRange("columns", 1, NextLevelsData::MAX_COLUMNS);
    if (reader.Has("columnWidth")) data.columnWidth = ReadCoordinate(reader, "columnWidth");
    const ElementReader font = reader.GetChild("font");
    // The font name is checked only when the child gives one; Draw prints nothing at all if the
    // device has no font of that name.
    data.font = font.GetString("name");
    if (font.Has("name")) CheckDisplayFont(data.font, font, "name");
    return data;
}

std::string NextLevelsControl::DescribeLevel(
    int stage, const std::string& location, const std::string& mode, const std::string& levelFile) {
    return "Stage " + Int::ToString(stage) + ": " + location + ", " + mode + " (" + levelFile + ")";
}

NextLevelsControl::NextLevelsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _data(NextLevelsData::Read(ElementReader(xe))) {
    Refresh();
}

void NextLevelsControl::Refresh() {
    // Both lists are emptied first, so a missing Locations leaves the page blank rather than
    // showing the previous lines.
    _levelLines.clear();
    _pixelEntries.clear();
    Locations* locations = Locations::GetInstance();
    if (locations == nullptr) {
        REPORT_ERROR("The levels to come need the definition \"Locations\", which is not loaded");
        return;
    }
    const std::string levelFile = locations->GetLevelFilename();
    const int stage = PlayerProgress::CurrentStage().GetOrStore(0);
    _levelLines.push_back("The levels to come (seed " + Int::ToString(static_cast<int>(_data.seed)) + ")");
    _levelLines.push_back("Now. " + DescribeLevel(stage, locations->GetCurrentLocation(),
                                        PlayerProgress::CurrentMode().GetOrStore(""), levelFile));
    // n numbers the levels to come from 1, after the "Now." line of the current one.
    int n = 0;
    for (const Locations::NextLevel& level : locations->PreviewNextLevels(_data.count, _data.seed))
        _levelLines.push_back(
            Int::ToString(++n) + ". " + DescribeLevel(level.stage, level.location, level.mode, level.levelFile));
    _levelLines.push_back("");
    _levelLines.push_back("Visible / opaque pixels of the current level's pictures:");
    // Only pictures whose key starts with the current level file and "#" are listed, with that
    // prefix cut off. With the file "levels/wreck.xml", the key "levels/wreck.xml#anchor" is shown
    // as "anchor: ...".
    const std::string prefix = levelFile + "#";
    for (const auto& entry : ObjectsVisibility::GetPictures()) {
        // A key shorter than the prefix compares unequal and is skipped.
        if (entry.first.compare(0, prefix.size(), prefix) != 0) continue;
        const ObjectsVisibility::Picture& picture = *entry.second.operator->();
        // Both pixel counts are rounded to whole numbers for the text.
        _pixelEntries.push_back(entry.first.substr(prefix.size()) + ": " +
                                Int::ToString(Math::round(picture.visiblePixels)) + " / " +
                                Int::ToString(Math::round(picture.opaquePixels)));
    }
}

void NextLevelsControl::Draw() {
    // Without the font, neither the lines nor the columns are drawn.
    if (!Render::device.DoesFontExist(_data.font)) return;
    const int lineHeight = Render::device.GetFontHeight(_data.font);
    Point pen = GetScreenPos();
    for (const std::string& line : _levelLines) {
        PrintDisplayText(_data.font, pen, line, 0);
        // Each line sits one font height below the last, which here means a smaller y.
        pen.y -= lineHeight;
    }
    // The pictures fill the columns one after the other, as evenly as they go.
    const int count = static_cast<int>(_pixelEntries.size());
    // Rows per column is the count divided by the columns, rounded up: 10 entries in 4 columns
    // give 3 rows, so the columns hold 3, 3, 3 and 1. Read keeps columns at 1 or more, so there is
    // no division by zero. With no entries, rows is 0 and the loop below does not run.
    const int rows = (count + _data.columns - 1) / _data.columns;
    for (int i = 0; i < count; ++i) {
        // Entry i goes to column i / rows and row i % rows. With 3 rows, entry 4 stands in column
        // 1, row 1: one columnWidth right of the pen and one line below the first row. The first
        // row starts just under the last text line.
        const Point at(pen.x + (i / rows) * _data.columnWidth, pen.y - (i % rows) * lineHeight);
        PrintDisplayText(_data.font, at, _pixelEntries[i], 0);
    }
}
