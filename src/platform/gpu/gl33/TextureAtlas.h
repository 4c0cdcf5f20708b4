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

    // bind binds a GL texture on unit 0 through the device's record of what is bound.
    TextureAtlas(GlFunctions& gl, int pageSize, int largestSide, std::function<void(GLuint)> bind);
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
    GLuint PageName(int page) const;
    int PageSize() const { return _pageSize; }
    // Writes the picture's block [x0, x1) x [y0, y1), whose first texel is first in rows of
    // rowPixels, and the gutter beside every edge of the picture the block reaches.
    void Write(const AtlasPlace& place, int x0, int y0, int x1, int y1, const uint8_t* first, int rowPixels);

private:
    struct Page {
        GLuint name = 0;
        bool opaque = false;
        AtlasPacker packer;
    };
    // A new page's index, reusing a deleted one's; -1 when GL cannot make it.
    int AddPage(bool opaque);

    GlFunctions& _gl;
    int _pageSize;
    int _largestSide;
    std::function<void(GLuint)> _bind;
    std::vector<Page> _pages;    // a deleted page keeps its index with name 0
    std::vector<uint32_t> _row;  // a gutter row being built
};

}  // namespace gpu
