#pragma once
#include "aquarium/clients/ZOrderClientControl.h"
#include "core/math/FPoint.h"
#include "core/math/Point.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/input/MousePosRememberer.h"

#include <string>

// A tank client that stands on the tank's bottom: its position is its foot (x the middle of its
// picture, y the height of the ground contact), it shrinks the farther back it stands, it was
// bought as a shop item, the player drags it about, and it may only be put down where the
// current tank's ground reaches that high. The water plants are its concrete kinds; they draw,
// measure, save and hit-test themselves.
//
// The scene drives it by the client calls: picked up it follows the mouse; put down it stays on a
// valid place, else glides back to its last valid one; put back it glides back.
class BottomControl : public ZOrderClientControl, public MousePosRememberer {
public:
    // An item at the back of the tank is drawn at this scale.
    static constexpr float MIN_SCALE = 0.6f;
    // Screen units a second of the way back after an invalid drop.
    static constexpr float GLIDE_SPEED = 1000.0f;

    BottomControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    // Remembers the mouse; while dragged, an unhandled move carries the item along.
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The glide back to the last valid place.
    void Update(float dt) override;

    // 1 at the front (y 20 and below), MIN_SCALE at the back (y 300 and above), linear between;
    // 1 everywhere for an item without fog.
    float GetDepthScale() const;
    // From y alone: 1 - 1/560 at the front, 1/560 at the back, in steps of 1/280.
    float GetZOrder() override;
    void StartDragging() override;
    void Drop() override;
    void PutBack() override;
    // Whether the picture is opaque at (x, y), in the item's unscaled units from its left edge
    // and its foot.
    virtual bool HitTestPixel(int x, int y) = 0;

    // Whether the item may stand where it is now: on or below the current tank's ground line of
    // the 32-unit column it stands in, and not below the tank's front edge (y 20).
    bool IsValidPlace() const override;
    const std::string& GetShopId() const { return _shopItemId; }
    const std::string& GetIconTextureId() const { return _iconTextureId; }
    bool IsDragging() const { return _dragging; }
    const Point& GetLastValidPosition() const { return _lastValidPosition; }
    int GetGroundLine() const { return _groundLine; }
    bool IsFogOn() const { return _fogOn; }

protected:
    // Stands the item at the place and rests it there: its last valid place, nothing to glide.
    void SetRestingPosition(const Point& position);

private:
    void DragStep();

    bool _fogOn = true;
    Point _lastValidPosition;
    FPoint _glidePosition;
    int _groundLine = 0;
    FPoint _grabOffset;
    std::string _shopItemId;
    std::string _iconTextureId;
    UsingPointer<Texture> _iconTexture;
    bool _dragging = false;
    // 1 to 3; 0 when the player's tank is none of them, and then no place is valid.
    int _tankNumber = 1;
};
