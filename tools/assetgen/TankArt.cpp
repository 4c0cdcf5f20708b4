#include "TankArt.h"

namespace assetgen {

void MakeTankArt(const GamePath& out) {
    (void)out;  // the families' makers follow as they come
}

}  // namespace assetgen
