#pragma once
#include <string>

class ElementReader;

// A position or offset in pixels read from data: an int in -MAX_COORDINATE .. MAX_COORDINATE
// (core/xml/CoordinateRange.h). One beyond is reported at its attribute (file, element,
// attribute) and read as 0, so sums of positions and offsets (Point::operator+, a start plus
// steps) stay within an int. ElementReader::GetPoint reads both of its coordinates so.
int ReadCoordinate(const ElementReader& reader, const std::string& name);
