/*
 * A medicine box that settles into place over one second after SwitchOn and sends a pill along a
 * path of nodes on each GivePill. Update counts the drop timer down and moves the pill's progress
 * from 0 to 1. GetDropOffset turns the timer into pixels. Draw stacks back, pill and front under
 * that offset so they move together, then draws the optional show effect. Nothing moves or draws
 * while the item is not installed.
 */
#include "aquarium/comfort/MedicComfort.h"

#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

// A pill travels its path in 1 / 0.4 = 2.5 seconds.
constexpr float kPillSpeed = 0.4f;
// The drop timer starts at this value and is read directly as the drop curve's frame, so the curve
// runs from its last key back to its first.
constexpr float kDropTime = 1.0f;

}  // namespace

MedicComfort::MedicComfort(const ElementReader& reader) : BaseComfort(reader) {
    const ElementReader texture = reader.GetChild("texture");
    _back = UsingPointer<Texture>(LookUpTexture(texture, "backId", texture.GetString("backId")));
    _front = UsingPointer<Texture>(LookUpTexture(texture, "frontId", texture.GetString("frontId")));
    _position = texture.GetPoint();
    // The keys pair a frame with a share of the back's height: timer 1 gives the full height, 0.5
    // a quarter and 0 none, so the last half second covers only a quarter of the drop.
    _dropCurve.addKey(0, 0);
    _dropCurve.addKey(0.5f, 0.25f);
    _dropCurve.addKey(1, 1);
    _dropCurve.CalculateGradient(false);
    // These are turn angles in degrees. They go to Rotate about the z axis and are read with the
    // same progress as the path.
    for (float angle : {0.0f, -60.0f, 15.0f, 45.0f, -15.0f, 75.0f}) _pillTurn.addKey(angle);
    _pillTurn.CalculateGradient(false);
    if (const ElementReader effects = reader.FindChild("effects")) _showName = effects.GetStringOrDef("show", "");
    if (const ElementReader pill = reader.FindChild("pill")) {
        _pill = UsingPointer<Texture>(LookUpTexture(pill, "textureId", pill.GetString("textureId")));
        const std::vector<ElementReader> nodes = pill.GetChildren("node");
        for (const ElementReader& node : nodes) {
            const Point at = node.GetPoint();
            _pillX.addKey(float(at.x));
            _pillY.addKey(float(at.y));
        }
        // A path needs two points; with fewer the pill would stand (or fail) at every "get pill".
        _hasPillPath = nodes.size() >= 2;
        // The splines still get their gradients; Draw checks this flag before reading them.
        if (!_hasPillPath) pill.ReportFault("node", "nodes.size() >= 2");
        _pillX.CalculateGradient(false);
        _pillY.CalculateGradient(false);
    }
    Rebind();
}

void MedicComfort::SwitchOn() {
    _dropTimer = kDropTime;
    if (!_showName.empty()) _showHolder.StartEffect(_showName);
}

void MedicComfort::Update(float dt) {
    BaseComfort::Update(dt);
    if (!IsInstalled()) return;
    if (_dropTimer > 0) _dropTimer -= dt;
    if (_pillActive) {
        // Progress is reset in the same step in which it passes 1, so Draw never reads the path
        // beyond its end.
        _pillProgress += kPillSpeed * dt;
        if (_pillProgress > 1) {
            _pillActive = false;
            _pillProgress = 0;
        }
    }
}

void MedicComfort::GivePill() {
    _pillProgress = 0;
    _pillActive = true;
}

float MedicComfort::GetDropOffset() const {
    const float backHeight = _back != NULL ? float(_back->GetRectangle().height) : 0.0f;
    // The last step of the drop overshoots 0; the curve beyond its first key would leave the box
    // a fraction of a pixel off its place.
    return backHeight * _dropCurve.getGlobalFrame(std::max(_dropTimer, 0.0f));
}

void MedicComfort::Draw() {
    if (!IsInstalled()) return;
    RenderDevice& device = Render::device;
    {
        MatrixScope box(device);
        device.Translate(float(_position.x), float(_position.y) + GetDropOffset(), 0);
        if (_back != NULL) _back->Draw(Point(0, 0));
        if (_pillActive && _pill != NULL && _hasPillPath) {
            const Rect size = _pill->GetRectangle();
            const float p = _pillProgress;
            MatrixScope pill(device);
            // The half sizes are integer divisions, so a pill 25 wide is shifted by 12 to centre
            // it on the path point.
            device.Translate(
                _pillX.getGlobalFrame(p) - float(size.width / 2), _pillY.getGlobalFrame(p) - float(size.height / 2), 0);
            device.Rotate(Vector3(0, 0, 1), _pillTurn.getGlobalFrame(p));
            _pill->Draw(Point(0, 0));
        }
        if (_front != NULL) _front->Draw(Point(0, 0));
    }
    // The show effect is centred on the back's width at the box's resting place. It sits outside
    // the box scope, so the drop offset does not move it.
    const int backWidth = _back != NULL ? _back->GetRectangle().width : 0;
    MatrixScope show(device);
    device.Translate(float(_position.x + backWidth / 2), float(_position.y), 0);
    _showHolder.DrawAll();
}
