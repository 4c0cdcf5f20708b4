#pragma once
#include "core/math/Point.h"
#include "core/math/Rect.h"
#include "core/math/Vector3.h"
#include "core/object/Interface.h"

// The box of a tank client in screen units, with which the fish decide whether they may change
// depth past other clients.
class VolumeObject : public Interface {
public:
    // The box (point.x, point.y, width, height), each truncated toward zero; point.z is not kept.
    VolumeObject(const Vector3& point, float width, float height);

    int GetCornerCount() const { return 4; }
    // 0 (x, y), 1 (x + width, y), 2 (x + width, y + height), 3 (x, y + height); another index is
    // reported and gives (0, 0).
    Point GetCorner(int i) const;
    // True when a corner of the other box lies in this one, or else a corner of this box in the
    // other (Rect::Contains: the right and top edges are outside). Two boxes crossed like a plus
    // sign have no corner in each other and do not intersect by this test; the fish's depth
    // changes were tuned with it as it is.
    bool Intersects(const VolumeObject& other) const;

    const Rect& GetBox() const { return _box; }

private:
    Rect _box;
};
