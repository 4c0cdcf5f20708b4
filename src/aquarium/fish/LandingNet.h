#pragma once
#include "core/math/FPoint.h"
#include "core/object/ObjectSmartPointer.h"
#include "engine/textures/Texture.h"

// The net that lifts a caught fish out of the tank, drawn in two halves around the fish: the back
// of the net and of its rim first, then the fish, then their fronts, so the fish shows inside.
class LandingNet {
public:
    // The pictures "sa4ok" and "sa4ok_up" (the net), "net" and "net_up" (its rim).
    LandingNet();

    // Where the net hangs; the halves are drawn 65 left of and 25 below it.
    void SetPosition(const FPoint& position) { _position = position; }
    const FPoint& GetPosition() const { return _position; }

    // The back half. A second back half without a front in between is reported and drawn.
    void DrawBack();
    // The front half, over the back half drawn last; nothing when no back half waits.
    void DrawFront();

private:
    ObjectSmartPointer<Texture> _sa4ok;
    ObjectSmartPointer<Texture> _sa4okUp;
    ObjectSmartPointer<Texture> _net;
    ObjectSmartPointer<Texture> _netUp;
    FPoint _position;
    FPoint _origin;
    bool _back = false;
    int _offsetX = 65;
    int _offsetY = 25;
};
