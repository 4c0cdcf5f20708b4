#pragma once

namespace assetgen {

// A half and a whole turn in radians, for the pictures' angles and the sounds' waves alike.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2 * kPi;

}  // namespace assetgen
