#pragma once
#include "aquarium/basket/BasketData.h"
#include "aquarium/basket/IntoBasketMover.h"
#include "aquarium/decorations/DecorationAnimation.h"
#include "core/math/Point.h"
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/MouseTransparentControl.h"
#include "gui/framework/input/MousePosRememberer.h"

#include <string>

// The basket of the tank screen ("Sell target") into which the player drags an item to sell it.
// It opens while the mouse is over it (its animation forward over "time" seconds, back when the
// mouse leaves), asks the tank scene ("Aquarium bottom") for the dragged item's icon and shows it
// at the mouse, keeps it frozen at the drop point while the sale waits, and lets it fly in when
// the sale is confirmed ("play animation then"). It decides nothing about the sale: the scene and
// the shop drive it by messages; it tells the scene when the mouse leaves ("basket out"). It
// ignores presses and releases.
class BasketControl : public MouseTransparentControl, public MessageReceiver, public MousePosRememberer {
public:
    BasketControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float dt) override;

    void AcceptMessage(std::string message) override;

    // The opening, 0 closed to 1 open.
    float GetOpening() const { return _time; }
    bool IsHovered() const { return _hovered; }
    // The frame the next draw shows: the first closed, the last open, the inner ones between.
    int GetShownFrame() const;
    bool HasIcon() const { return _iconTexture != NULL; }
    bool HasFrozenIcon() const { return _frozenTexture != NULL; }
    bool IsFlying() const { return _mover->IsMoving(); }

private:
    bool HitTest(const Point& local) const;
    void DrawIconAt(const UsingPointer<Texture>& icon, const Point& centre);
    void ShowHelp(const std::string& templateName);
    void StartFlight();

    BasketData _data;
    DecorationAnimation _animation;
    UsingPointer<Texture> _back;
    UsingPointer<Texture> _sellFront;
    UsingPointer<Texture> _cancelFront;
    UsingPointer<Texture> _front;
    bool _hovered = false;
    float _time = 0.0f;
    UsingPointer<Texture> _iconTexture;
    UsingPointer<Texture> _frozenTexture;
    Point _frozenPoint;
    ObjectSmartPointer<IntoBasketMover> _mover;
    ObjectSmartPointer<Control> _help;
};
