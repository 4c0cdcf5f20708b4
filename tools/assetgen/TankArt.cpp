#include "TankArt.h"

#include "ComfortArt.h"
#include "DecorationArt.h"
#include "EquipmentArt.h"

namespace assetgen {

void MakeTankArt(const GamePath& out) {
    MakeEquipmentArt(out);
    MakeComfortArt(out);
    MakeDecorationArt(out);
}

}  // namespace assetgen
