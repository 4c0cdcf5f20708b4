#include "TankArt.h"

#include "EquipmentArt.h"

namespace assetgen {

void MakeTankArt(const GamePath& out) { MakeEquipmentArt(out); }

}  // namespace assetgen
