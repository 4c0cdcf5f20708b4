#pragma once
// The shop's place as the fish's source of wishes, for as long as it lives (then the one before
// is back): it counts the fish that asked and offers `wish` while `offers` is true.
//
//   StubWishSource shop;
//   shop.wish = {"Fish", "goldfish_icon"};
#include "aquarium/fish/FishWishSource.h"

class StubWishSource : public FishWishSource {
public:
    StubWishSource() : _before(Get()) { SetFishWishSource(this); }
    ~StubWishSource() override { SetFishWishSource(_before); }
    StubWishSource(const StubWishSource&) = delete;
    StubWishSource& operator=(const StubWishSource&) = delete;

    bool ChooseWish(Wish& chosen) override {
        ++asked;
        if (offers) chosen = wish;
        return offers;
    }

    Wish wish{"Fish", "goldfish_icon"};
    bool offers = true;
    int asked = 0;

private:
    FishWishSource* _before;
};
