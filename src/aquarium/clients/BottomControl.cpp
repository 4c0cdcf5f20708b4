/*
 * Lets a tank item that stands on the bottom be dragged, scaled by depth, checked against a
 * per-tank ground table, and glided back when it is misplaced. StartDragging stores the grab
 * offset in unscaled units. Each mouse move then runs DragStep. Drop or PutBack ends the drag, and
 * Update glides _glidePosition towards _lastValidPosition while no drag is on. SetRestingPosition
 * makes the two equal, so nothing glides.
 */
#include "aquarium/clients/BottomControl.h"

#include "core/report/QuotedValue.h"
#include "aquarium/comfort/TankVariableName.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/pictures/PictureLookup.h"

#include <algorithm>

namespace {

constexpr int kTankCount = 3;
constexpr int kColumnCount = 25;
constexpr int kColumnWidth = 32;

// The highest y an item may stand at, per tank and per 32-unit column of x 0 .. 799.
constexpr int kGround[kTankCount][kColumnCount] = {
    {268, 229, 230, 210, 210, 210, 210, 237, 258, 258, 273, 282, 305, 304, 275, 263, 252, 227, 227, 227, 257, 257, 248,
        228, 228},
    {242, 242, 242, 242, 242, 242, 253, 264, 268, 277, 280, 285, 292, 268, 259, 259, 259, 244, 236, 236, 236, 236, 236,
        236, 236},
    {225, 236, 236, 230, 230, 230, 230, 230, 240, 240, 240, 240, 240, 240, 240, 230, 206, 206, 206, 217, 217, 217, 226,
        226, 239},
};

// The tank's front edge and back edge in y: items are drawn whole in front and smallest behind.
constexpr int kFrontY = 20;
constexpr int kBackY = 300;
// kPerDepthStep is 1 / (kBackY - kFrontY), one step per unit of depth.
constexpr float kPerDepthStep = 0.0035714286f;   // 1 / 280
constexpr float kHalfDepthStep = 0.0017857143f;  // 1 / 560

// The player's tank as a row of the ground table; a tank the table has no row for is reported.
int ReadTankNumber() {
    const std::string tank = TankVariableName::CurrentTank();
    const int number = Int::Parse(tank);
    // Any tank value outside 1 to 3, whatever Int::Parse makes of it, falls through to the report.
    if (1 <= number && number <= kTankCount) return number;
    REPORT_ERROR("\"Current Tank\" is " + QuoteValue(tank) + ": the tank's ground is known for tanks 1 to 3 only");
    // 0 makes IsValidPlace refuse every place.
    return 0;
}

}  // namespace

BottomControl::BottomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : ZOrderClientControl(parent, xe) {
    const ElementReader reader(xe);
    _fogOn = reader.GetBoolOrDef("fog", true);
    if (const ElementReader ground = reader.FindChild("ground")) _groundLine = ground.GetInt("groundLine");
    const ElementReader shopItem = reader.FindChild("shopItem");
    _shopItemId = shopItem ? shopItem.GetString("tankItemId") : "not shop's item";
    if (const ElementReader icon = reader.FindChild("icon")) {
        _iconTextureId = icon.GetString("textureId");
        _iconTexture = UsingPointer<Texture>(LookUpTexture(icon, "textureId", _iconTextureId));
    }
    // The item rests where its element put it, so the first Update has nothing to glide.
    _lastValidPosition = GetInParentPos();
    _glidePosition = FPoint(float(_lastValidPosition.x), float(_lastValidPosition.y));
    _tankNumber = ReadTankNumber();
}

void BottomControl::SetRestingPosition(const Point& position) {
    SetInParentPos(position);
    _lastValidPosition = position;
    _glidePosition = FPoint(float(position.x), float(position.y));
}

void BottomControl::MouseDown(ObjectWeakPointer<MouseDownEvent>) {}

void BottomControl::MouseUp(ObjectWeakPointer<MouseUpEvent>) {}

void BottomControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    RememberMousePos(event->GetMousePos());
    if (_dragging && !event->IsMouseHandled()) DragStep();
}

// The grabbed point of the picture stays under the cursor while the item shrinks towards the
// back and grows towards the front.
void BottomControl::DragStep() {
    const Point m = GetMousePos();
    const ObjectWeakPointer<Control> parent = GetParent();
    const Point p = parent.GetIfAlive() != nullptr ? parent->GetScreenPos() : Point(0, 0);
    // lower and upper are the mouse heights at which the foot stands on the front edge at scale 1
    // and on the back edge at MIN_SCALE. Example: with the parent at screen y 0 and grab y 50,
    // lower is 70 and upper is 330. A mouse at y 200 gives s 0.8, putting the foot at y 160, where
    // GetDepthScale also gives 0.8.
    const float lower = float(p.y) + kFrontY + _grabOffset.GetY();
    const float upper = float(p.y) + kBackY + _grabOffset.GetY() * MIN_SCALE;
    float s = 1.0f;
    if (!_fogOn)
        s = 1.0f;
    else if (float(m.y) > upper)
        s = MIN_SCALE;
    else if (float(m.y) < lower)
        s = 1.0f;
    else
        s = (float(m.y) - lower) / (upper - lower) * (MIN_SCALE - 1) + 1;
    // The offset scaled to the new depth keeps the grabbed point under the cursor, to within a
    // rounded unit.
    const int dx = Math::round(s * _grabOffset.GetX());
    const int dy = Math::round(s * _grabOffset.GetY());
    MoveToScreenPosition(m.x - dx, m.y - dy);
}

void BottomControl::Update(float dt) {
    // During a drag the mouse places the item, and the glide waits until the drag ends.
    if (_dragging) return;
    const FPoint target(float(_lastValidPosition.x), float(_lastValidPosition.y));
    if (_glidePosition == target) return;
    const float step = dt * GLIDE_SPEED;
    const FPoint d = target - _glidePosition;
    const float distance = d.Length();
    if (!CHECK_AS(distance > 0, "actualDistance > 0")) return;
    // The last step snaps to the target, so the glide never overshoots. At 1000 units a second and
    // dt 0.016, the step is 16, so 100 units take 7 frames.
    if (distance <= step) {
        _glidePosition = target;
        SetInParentPos(_lastValidPosition);
        return;
    }
    _glidePosition += d * (step / distance);
    // _glidePosition keeps the fractions, so short steps still add up even though the control's
    // position is truncated.
    SetInParentPos(Point(int(_glidePosition.GetX()), int(_glidePosition.GetY())));
}

float BottomControl::GetDepthScale() const {
    if (!_fogOn) return 1.0f;
    // Example: y 160 gives 140 / 280 * -0.4 + 1 = 0.8. The clamp holds y below 20 at 1 and y
    // beyond 300 at 0.6.
    const float s = float(GetInParentPos().y - kFrontY) * kPerDepthStep * (MIN_SCALE - 1) + 1;
    return std::min(1.0f, std::max(MIN_SCALE, s));
}

float BottomControl::GetZOrder() {
    const Point& p = GetInParentPos();
    ASSERT(-2048 <= p.x && p.x < 2048);
    ASSERT(-2048 <= p.y && p.y < 2048);
    if (p.y <= kFrontY) return 1.0f - kHalfDepthStep;
    if (p.y >= kBackY) return kHalfDepthStep;
    // The factor is 279 / 280, so y 21 to 299 gives k 278 down to 0. Inner orders therefore run
    // from 557/560 to 1/560 and never reach the front value. Example: y 160 gives k 139 and order
    // 279/560.
    const int k = int(float(kBackY - p.y) * 0.99642857f);
    return float(k) * kPerDepthStep + kHalfDepthStep;
}

bool BottomControl::IsValidPlace() const {
    const Point& p = GetInParentPos();
    if (p.y < kFrontY || _tankNumber == 0) return false;
    // Negative x uses column 0 and x of 800 or more uses column 24. Example: x 100 in tank 1 is
    // column 3 with ground 210, so y 200 is valid and y 220 is not.
    const int column = p.x < 0 ? 0 : std::min(p.x / kColumnWidth, kColumnCount - 1);
    return kGround[_tankNumber - 1][column] >= p.y;
}

void BottomControl::StartDragging() {
    _dragging = true;
    const Point m = GetMousePos();
    const Point sp = GetScreenPos();
    const float s = GetDepthScale();
    // Dividing by the current scale stores the offset in unscaled units. Example: grabbed 40 units
    // right at scale 0.8, the stored offset is 50, which DragStep shows as 50 at the front and 30
    // at the back.
    _grabOffset = FPoint(float(m.x - sp.x) / s, float(m.y - sp.y) / s);
    // Picked up mid-glide, the item stays where it got to.
    _lastValidPosition = GetInParentPos();
}

void BottomControl::Drop() {
    // Validity is taken before PutBack, which only ends the drag and starts the glide where the
    // item lies. A valid place then becomes the glide target, so Update stops at once; an invalid
    // one glides back.
    const bool valid = IsValidPlace();
    PutBack();
    if (valid) _lastValidPosition = GetInParentPos();
}

// The glide starts where the item is and ends at its last valid place.
void BottomControl::PutBack() {
    _dragging = false;
    // The glide starts at the item's current position, not an older glide point, so the way back
    // begins where the player let go.
    _glidePosition = FPoint(float(GetInParentPos().x), float(GetInParentPos().y));
}
