#pragma once
#include <string>

// Where a fish's wish comes from: the item the player might buy next. The aquarium only shows the
// bubble; choosing the item is the shop's, a layer above, which installs its source when its
// controls are registered. Without a source (or without a shop on the screen) fish wish nothing.
class FishWishSource {
public:
    // The kind of the item ("Fish", "WaterPlant" or "Comfort": the bubble's colour) and its
    // icon's texture id.
    struct Wish {
        std::string kind;
        std::string textureId;
    };

    virtual ~FishWishSource() = default;
    // False when there is nothing to wish for now.
    virtual bool ChooseWish(Wish& wish) = 0;

    // nullptr uninstalls.
    static void SetFishWishSource(FishWishSource* source);
    static FishWishSource* Get();
};
