#pragma once
#include <functional>
#include <string>

namespace assetgen {

// Turns a path of the game folder into the full path, making its folders.
using GamePath = std::function<std::string(const std::string&)>;

// The tank's art: the pictures and sounds of its equipment and decorations, at the paths
// TankResources.xml names (textures/tank/, sounds/tank/). Each family adds its own maker here.
void MakeTankArt(const GamePath& out);

}  // namespace assetgen
