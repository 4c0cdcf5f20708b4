/*
 * Maps element names to piece kinds in a map made on first use; Register overwrites an earlier
 * kind of the same name, and Find gives nullptr for an unknown one.
 */
#include "aquarium/pages/TankPiece.h"

#include <map>

namespace TankPieces {

namespace {
std::map<std::string, TankPieceKind>& Kinds() {
    static std::map<std::string, TankPieceKind> kinds;
    return kinds;
}
}  // namespace

void Register(const std::string& elementName, TankPieceKind kind) { Kinds()[elementName] = std::move(kind); }

const TankPieceKind* Find(const std::string& elementName) {
    const auto found = Kinds().find(elementName);
    return found == Kinds().end() ? nullptr : &found->second;
}

}  // namespace TankPieces
