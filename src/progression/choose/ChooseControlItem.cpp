/*
 * Reads an item's tooltip template name from its optional "helpToolTip" child; without that child
 * the name stays empty.
 */
#include "progression/choose/ChooseControlItem.h"

#include "core/xml/ElementReader.h"

ChooseControlItem::ChooseControlItem(const ElementReader& reader) {
    if (const ElementReader help = reader.FindChild("helpToolTip")) _toolTipTemplate = help.GetString("templateName");
}
