/*
 * Keeps an integer box and tests two boxes for overlap by checking the four corners of each
 * against the other with Rect::Contains.
 */
#include "aquarium/clients/VolumeObject.h"

#include "core/report/ReportError.h"

VolumeObject::VolumeObject(const Vector3& point, float width, float height)
    : _box(int(point.x), int(point.y), int(width), int(height)) {}

Point VolumeObject::GetCorner(int i) const {
    switch (i) {
        case 0:
            return Point(_box.x, _box.y);
        case 1:
            return Point(_box.x + _box.width, _box.y);
        case 2:
            return Point(_box.x + _box.width, _box.y + _box.height);
        case 3:
            return Point(_box.x, _box.y + _box.height);
        default:
            ASSERT(false);
            return Point(0, 0);
    }
}

bool VolumeObject::Intersects(const VolumeObject& other) const {
    for (int i = 0; i < other.GetCornerCount(); ++i) {
        const Point corner = other.GetCorner(i);
        if (_box.Contains(corner.x, corner.y)) return true;
    }
    // This second loop catches the other box lying wholly around this one, where none of the
    // other's corners fall inside this box.
    for (int i = 0; i < GetCornerCount(); ++i) {
        const Point corner = GetCorner(i);
        if (other._box.Contains(corner.x, corner.y)) return true;
    }
    return false;
}
