/*
 * Keeps the one installed shop listener in a file-level pointer that Get returns.
 */
#include "aquarium/scene/ShopListener.h"

namespace {

ShopListener* installedShopListener = nullptr;

}  // namespace

void ShopListener::SetShopListener(ShopListener* listener) { installedShopListener = listener; }

ShopListener* ShopListener::Get() { return installedShopListener; }
