/*
 * Draws the net around a caught fish in two calls: DrawBack fixes the corner from the position and
 * draws the back pictures, and DrawFront reuses that corner for the fronts and clears the waiting
 * flag.
 */
#include "aquarium/fish/LandingNet.h"

#include "core/report/ReportError.h"
#include "engine/resources/ResourceManager.h"

namespace {

// The rim hangs 45 below the net's corner.
constexpr float RIM_DROP = 45.0f;

// Skips a picture that failed to load.
void DrawAt(const ObjectSmartPointer<Texture>& texture, const FPoint& at) {
    if (texture != NULL) texture->DrawAt(at);
}

}  // namespace

LandingNet::LandingNet()
    : _sa4ok(resourceManager.GetTexture("sa4ok")), _sa4okUp(resourceManager.GetTexture("sa4ok_up")),
      _net(resourceManager.GetTexture("net")), _netUp(resourceManager.GetTexture("net_up")) {}

void LandingNet::DrawBack() {
    ASSERT(!_back);
    _back = true;
    _origin = _position - FPoint(float(_offsetX), float(_offsetY));
    DrawAt(_net, _origin + FPoint(0.0f, -RIM_DROP));
    DrawAt(_sa4ok, _origin);
}

void LandingNet::DrawFront() {
    if (!_back) return;
    _back = false;
    DrawAt(_netUp, _origin + FPoint(0.0f, -RIM_DROP));
    DrawAt(_sa4okUp, _origin);
}
