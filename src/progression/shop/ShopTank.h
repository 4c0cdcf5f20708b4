#pragma once
#include <string>

class TankStock;

// The tank the shop sells into, found on the screen by its receiver name when it is needed (a
// screen change replaces it). A tank scene is driven through its TankStock calls and says
// whether it took a bought item. Any other receiver of that name (the stand-in of a page that
// shows the shop without a tank) hears the same words as messages and is taken at its word.
class ShopTank {
public:
    explicit ShopTank(std::string receiverName);

    // True when the tank took the item: only then is it paid for.
    bool AddItem(const std::string& kind);
    void SellFish(const std::string& kind);
    void RemoveChosen();
    void RestoreChosen();
    void ShowHearts(int x, int y);

private:
    // The tank scene under the name; null when the receiver is no tank (or there is none).
    TankStock* Find() const;
    void Tell(const std::string& message) const;

    std::string _receiverName;
};
