#pragma once
#include "core/object/Interface.h"

#include <cstdint>
#include <vector>

struct Image;
class RectangleTexture;

// Cuts one cell out of a sheet of equal cells. Cells are numbered as the sheet is seen: left to
// right, then top to bottom (the sheet's rows are stored bottom row first, so cell row r covers
// stored rows H - height * (r + 1) .. H - height * r - 1).
//
// The sheet comes as an Image whose data holds its pixels: rows of width * components bytes,
// bottom row first, 3 or 4 bytes a pixel. A cell that does not lie wholly inside the sheet (a
// size of 0 or beyond the sheet, a number outside 0 .. cells - 1), a sheet without pixels and a
// component count other than 3 or 4 are reported, and the cutter holds nothing.
class TextureCutter : public Interface {
public:
    TextureCutter(const Image& picture, int width, int height, int number);

    bool IsValid() const { return _isValid; }
    // A new picture of the cell, width x height, 4 bytes a pixel (a 3-component sheet gets
    // opaque alpha), with the sheet's alpha flag, staged in the shared image buffer and padded
    // for the device: the caller uploads it before the next picture is staged. Null for a cell
    // that was not cut.
    RectangleTexture* Cut() const;

    // Whether the cell lies inside the picture.
    static bool CheckData(const Image& img, int width, int height, int number);

    int _width = 0;
    int _height = 0;
    int _components = 0;
    bool _alphaChannel = false;
    std::vector<uint8_t> _pixels;  // width * height * components bytes, bottom row first

private:
    bool _isValid = false;
};
