/*
 * Holds the installed wish source in one file-level pointer; a new install replaces it.
 */
#include "aquarium/fish/FishWishSource.h"

namespace {

FishWishSource* installedWishSource = nullptr;

}  // namespace

void FishWishSource::SetFishWishSource(FishWishSource* source) { installedWishSource = source; }

FishWishSource* FishWishSource::Get() { return installedWishSource; }
