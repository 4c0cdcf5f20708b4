#pragma once
#include <string>

// What the shop asks of the tank it sells into. The tank answers whether it took a bought item
// before any money moves, so a purchase the tank cannot make (no template for the kind) costs
// the player nothing.
class TankStock {
public:
    virtual ~TankStock() = default;

    // A new item of the kind ("guppy", "shell"): a fish swims off at once, a decoration follows
    // the mouse until it is put down. False (reported) when the tank could make no client of it.
    virtual bool AddItem(const std::string& kind) = 0;
    // The fish of the kind nearest the front of the floor starts its sale.
    virtual void SellFish(const std::string& kind) = 0;
    // The item being placed or dragged leaves the tank (sold), or goes back to its place.
    virtual void RemoveChosen() = 0;
    virtual void RestoreChosen() = 0;
    // The fish near the point show hearts (at least four fish do).
    virtual void ShowHearts(int x, int y) = 0;
    // Writes the number of fish of each kind into the "amount" of the children of the player's
    // XML variable, one child per kind, named by it.
    virtual void Recount(const std::string& variable) = 0;
};
