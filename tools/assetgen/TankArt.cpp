#include "TankArt.h"

#include "DecorationArt.h"

namespace assetgen {

void MakeTankArt(const GamePath& out) {
    (void)out;  // the families' makers follow as they come
    MakeDecorationArt(out);
}

}  // namespace assetgen
