#pragma once
#include "platform/gpu/gl33/AtlasPacker.h"
#include "platform/gpu/gl33/GlFunctions.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace gpu {

// A picture's place on a page of the atlas: the page and its first texel there.
struct AtlasPlace {
    int page = -1;
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// Small pictures share a few large GL textures, pages, so that the sprites drawn from them join
// one draw: on a software rasteriser every texture a draw may sample costs every pixel, so a
// batch keeps to one texture, and without shared textures every picture change ends a batch.
// Each picture has a gutter of its edge texels repeated around it, so a lookup at or a little
// past its edge, filtered or not, finds what it found with the edge clamped in a texture of its
// own, and never a neighbour's texels. Opaque pictures (sampled with alpha 1 whatever is stored)
// go on pages of their own. Pages are made as needed and deleted when their last picture goes.
// A page's GL texture starts low and grows in height as its shelves fill (the packer fills it
// from row 0 up): a full page is 64 MiB that the driver allocates and clears, a quarter of a
// second on a software rasteriser, and the first page is made before the game's first frame.
// Coordinates on a page stay those of the full page (see PageStretch).
class TextureAtlas {
public:
    // The edge texels repeated beside each picture.
    static constexpr int kGutter = 2;
    // The side of a page (or GL's largest, when smaller) and the largest side of a picture that goes
    // on one: the small pictures of a screen and the screens under it fit one or two pages, so the
    // sprites of a tank or a round share one texture; a screen's large pictures (backgrounds, a
    // film) are drawn alone anyway. Pages of 2048 split the sample tank's pictures over two, and
    // every fish then drew from both (its shadow from one, its body from the other).
    static constexpr int kPageSize = 4096;
    static constexpr int kLargestSide = 512;
    // The height of a new page's texture, and the factor it grows by when a picture needs more:
    // a few copies of the rows in use cost less than clearing rows never used.
    static constexpr int kFirstHeight = 256;
    static constexpr int kGrowth = 4;

    // bind binds a GL texture on unit 0 through the device's record of what is bound; copy copies
    // the rows [0, height) of one texture into another of the same width (false when it cannot).
    using Copy = std::function<bool(GLuint from, GLuint to, int width, int height)>;
    TextureAtlas(GlFunctions& gl, int pageSize, int largestSide, std::function<void(GLuint)> bind, Copy copy);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Whether a picture of that size is small enough for a page.
    bool Fits(int width, int height) const;
    // Places a picture; false when it is too large or no page can be made.
    bool Place(int width, int height, bool opaque, AtlasPlace* place);
    // Frees the picture's place; the GL name of its page when that was its last picture and the
    // page is deleted, else 0.
    GLuint Free(const AtlasPlace& place);
    // The page's texture: its name changes when it grows.
    GLuint PageName(int page) const;
    int PageSize() const { return _pageSize; }
    // The height of the page's texture now (0 for no page).
    int PageHeight(int page) const;
    // What a page's coordinates, worked out for the full page size, are multiplied by across and up
    // to sample its texture as it is now: 1 and a power of two, so the product is exact.
    float PageStretch(int page) const;
    // Writes the picture's block [x0, x1) x [y0, y1), whose first texel is first in rows of
    // rowPixels, and the gutter beside every edge of the picture the block reaches.
    void Write(const AtlasPlace& place, int x0, int y0, int x1, int y1, const uint8_t* first, int rowPixels);

private:
    struct Page {
        GLuint name = 0;
        bool opaque = false;
        AtlasPacker packer;
        int height = 0;
    };
    // A new page's index, reusing a deleted one's; -1 when GL cannot make it.
    int AddPage(bool opaque);
    // A texture of the page's width and that height, its parameters set; 0 when GL cannot make it.
    GLuint MakeTexture(int height, bool opaque);
    // Makes the page's texture at least rows high, its rows copied; false when GL cannot.
    bool Grow(Page& page, int rows);

    GlFunctions& _gl;
    int _pageSize;
    int _largestSide;
    std::function<void(GLuint)> _bind;
    Copy _copy;
    std::vector<Page> _pages;    // a deleted page keeps its index with name 0
    std::vector<uint32_t> _row;  // a gutter row being built
};

}  // namespace gpu
