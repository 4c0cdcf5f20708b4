/*
 * Reads an int attribute and keeps it only within plus or minus MAX_COORDINATE, reporting any
 * other value at the attribute and returning 0.
 */
#include "core/xml/ReadCoordinate.h"

#include "core/xml/CoordinateRange.h"
#include "core/xml/ElementReader.h"

int ReadCoordinate(const ElementReader& reader, const std::string& name) {
    const int value = reader.GetInt(name);
    if (value >= -MAX_COORDINATE && value <= MAX_COORDINATE) return value;
    reader.ReportFault(name, "-1000000 <= coordinate && coordinate <= 1000000");
    return 0;
}
