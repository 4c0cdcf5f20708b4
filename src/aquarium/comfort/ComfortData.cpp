/*
 * Reads a comfort item's element into ComfortData: the install variable's template, checked for
 * the tank marker, the required buy sample, the optional work sample and the hearts point.
 */
#include "aquarium/comfort/ComfortData.h"

#include "aquarium/comfort/TankVariableName.h"
#include "core/xml/ElementReader.h"

ComfortData ComfortData::Read(const ElementReader& reader) {
    ComfortData data;
    data.variable = reader.GetString("variable");
    if (reader && !TankVariableName::HasMarker(data.variable))
        reader.ReportFault("variable", "_variableName.find(\".tankId.\") != std::string::npos");
    const ElementReader sounds = reader.GetChild("sounds");
    data.buySample = sounds.GetString("buy");
    data.workSample = sounds.GetStringOrDef("work", "");
    data.heartsPoint = reader.GetChild("hartsAround").GetPoint();
    return data;
}
