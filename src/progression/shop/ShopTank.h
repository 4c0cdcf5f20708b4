#pragma once
#include <string>

class TankStock;

// The tank the shop sells into: the tank scene of the screen, found by its receiver name when it
// is needed (a screen change replaces it) and driven through its TankStock calls. A screen may
// show a shop without a tank (the gallery's shop page): there a fish bought is counted by the
// store alone, a decoration, which is paid for only once it is put down in a tank, is not handed
// over, and the rest has nothing to do.
class ShopTank {
public:
    // The tank scene's receiver name on the tank screen.
    static const char* const kSceneName;

    explicit ShopTank(std::string receiverName = kSceneName);

    // True when the item may be paid for: the tank took it (or, for a fish, there is no tank).
    bool AddFish(const std::string& kind);
    bool AddDecoration(const std::string& kind);
    void SellFish(const std::string& kind);
    void RemoveChosen();
    void RestoreChosen();
    void ShowHearts(int x, int y);
    // Writes the number of each kind into the "amount" of the XML variable's children; without
    // a tank they are left as they are.
    void Recount(const std::string& variable);

private:
    // The tank scene under the name; null when there is none (a receiver of the name that is no
    // tank is reported).
    TankStock* Find() const;

    std::string _receiverName;
};
