#pragma once
#include "aquarium/pages/TankOrder.h"

#include <functional>
#include <memory>
#include <string>

class ElementReader;

// One piece of a tank as the showcase holds it: a comfort item, a background layer, a
// decoration. It draws in the tank's coordinates.
class TankPiece {
public:
    virtual ~TankPiece() = default;
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
};

// How a piece is made from its element, and where the tank updates and draws it.
struct TankPieceKind {
    TankUpdateStep update;
    TankDrawStep draw;
    std::function<std::unique_ptr<TankPiece>(const ElementReader&)> make;
};

// The pieces the showcase knows by element name; each layer's registration adds its own.
namespace TankPieces {

void Register(const std::string& elementName, TankPieceKind kind);
// nullptr for a name no piece has.
const TankPieceKind* Find(const std::string& elementName);

}  // namespace TankPieces

// A piece made of a comfort item (or any object with Update(dt) and Draw()).
template <class Item>
class ItemPiece : public TankPiece {
public:
    explicit ItemPiece(Item* item) : _item(item) {}
    void Update(float dt) override { _item->Update(dt); }
    void Draw() override { _item->Draw(); }
    Item& Get() { return *_item; }

private:
    std::unique_ptr<Item> _item;
};

// The kind of a piece built straight from its element: RegisterItemPiece<ThermoregulatorComfort>(
// "thermoregulatorComfort", TankUpdateStep::Thermoregulator, TankDrawStep::Thermoregulator).
template <class Item>
void RegisterItemPiece(const std::string& elementName, TankUpdateStep update, TankDrawStep draw) {
    TankPieces::Register(elementName, {update, draw, [](const ElementReader& reader) -> std::unique_ptr<TankPiece> {
                                           return std::make_unique<ItemPiece<Item>>(new Item(reader));
                                       }});
}
