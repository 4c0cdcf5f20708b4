#include "TankArt.h"

#include "ComfortArt.h"

namespace assetgen {

void MakeTankArt(const GamePath& out) {
    (void)out;  // the families' makers follow as they come
    MakeComfortArt(out);
}

}  // namespace assetgen
