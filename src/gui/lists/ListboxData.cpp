/*
 * Reads a list box element's templates, dimensions and double-click message into a ListboxData.
 * Values that break a rule are reported but kept as read.
 */
#include "gui/lists/ListboxData.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"

ListboxData ListboxData::Read(const ElementReader& listbox) {
    ListboxData data;
    const ElementReader templates = listbox.GetChild("templates");
    data.activeItemTemplate = templates.GetString("activeItemTemplate");
    data.normalItemTemplate = templates.GetString("normalItemTemplate");
    data.scrollTemplate = templates.GetString("scrollTemplate");
    const ElementReader dimensions = listbox.GetChild("dimensions");
    // Without a dimensions child, itemDistance stays -1 and the band stays 0..0, a single row.
    if (dimensions) {
        data.itemDistance = ReadCoordinate(dimensions, "itemDistance");
        // The band's rows are multiplied by the item distance: a thousand rows are more than a
        // screen shows, and the products stay within an int.
        const int most = ListboxData::MAX_ACTIVE_INDEX;
        data.minActiveIndex = dimensions.GetIntInRange("minActiveIndex", -most, most);
        data.maxActiveIndex = dimensions.GetIntInRange("maxActiveIndex", -most, most);
        // Only an itemDistance that is present has its sign checked. A value of 0 or more is
        // reported and still used.
        if (dimensions.Has("itemDistance") && data.itemDistance >= 0)
            dimensions.ReportFault("itemDistance", "_itemDistance < 0");
        // An inverted band, for example min 3 and max 1, is reported but kept.
        if (data.minActiveIndex > data.maxActiveIndex)
            dimensions.ReportFault("maxActiveIndex", "_minActiveIndex <= _maxActiveIndex");
    }
    const ElementReader doubleClick = listbox.GetChild("doubleClickMessage");
    data.doubleClickMessage = doubleClick.GetString("value");
    data.doubleClickReceiver = doubleClick.GetString("receiver");
    return data;
}
