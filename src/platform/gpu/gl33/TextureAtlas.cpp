/*
 * Packs small pictures into shared page textures, with opaque pictures and pictures with alpha
 * never sharing a page. Place puts a picture, plus a gutter on each side, on the first live page
 * whose packer takes it, or else on a new page. A page starts low and is remade taller through the
 * copy callback when a block reaches below its height. Write uploads a block and fills the gutters
 * with edge texels, and Free deletes a page once it is empty. Texture bindings always go through
 * the bind callback.
 */
#include "platform/gpu/gl33/TextureAtlas.h"

#include <algorithm>
#include <cstring>

namespace gpu {

TextureAtlas::TextureAtlas(GlFunctions& gl, int pageSize, int largestSide, std::function<void(GLuint)> bind, Copy copy)
    : _gl(gl), _pageSize(pageSize), _largestSide(largestSide), _bind(std::move(bind)), _copy(std::move(copy)) {}

TextureAtlas::~TextureAtlas() {
    for (Page& page : _pages)
        if (page.name != 0) _gl.DeleteTextures(1, &page.name);
}

// The gutters must fit too, so a page takes a side of at most pageSize - 2 * kGutter; zero or
// negative sizes never fit.
bool TextureAtlas::Fits(int width, int height) const {
    return width > 0 && height > 0 && width <= _largestSide && height <= _largestSide &&
           width + 2 * kGutter <= _pageSize && height + 2 * kGutter <= _pageSize;
}

GLuint TextureAtlas::MakeTexture(int height, bool opaque) {
    GLuint name = 0;
    _gl.GenTextures(1, &name);
    _bind(name);
    _gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _pageSize, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // As a texture of its own: the stored alpha of a picture without alpha is whatever the decoder left.
    if (opaque) _gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
    // On failure the bind record is cleared before the name is deleted, and 0 tells the caller
    // that no texture was made.
    if (_gl.GetError() != GL_NO_ERROR) {
        _bind(0);
        _gl.DeleteTextures(1, &name);
        return 0;
    }
    return name;
}

int TextureAtlas::AddPage(bool opaque) {
    const int height = std::min(kFirstHeight, _pageSize);
    const GLuint name = MakeTexture(height, opaque);
    if (name == 0) return -1;
    // Slots of deleted pages (name 0) are taken again, so the page indices held by live places
    // keep their meaning.
    auto unused = std::find_if(_pages.begin(), _pages.end(), [](const Page& p) { return p.name == 0; });
    if (unused == _pages.end()) unused = _pages.insert(_pages.end(), Page{0, false, AtlasPacker(_pageSize), 0});
    *unused = Page{name, opaque, AtlasPacker(_pageSize), height};
    return int(unused - _pages.begin());
}

bool TextureAtlas::Grow(Page& page, int rows) {
    // The height is multiplied by kGrowth until it covers rows, but it never goes past pageSize:
    // with a growth of 2, height 256 and rows 700 give 1024.
    int height = page.height;
    while (height < rows) height = std::min(height * kGrowth, _pageSize);
    const GLuint name = MakeTexture(height, page.opaque);
    if (name == 0) return false;
    // If the copy fails, the new texture goes and the page keeps its old texture and height.
    if (!_copy(page.name, name, _pageSize, page.height)) {
        _bind(0);
        _gl.DeleteTextures(1, &name);
        return false;
    }
    _gl.DeleteTextures(1, &page.name);
    page.name = name;
    page.height = height;
    return true;
}

bool TextureAtlas::Place(int width, int height, bool opaque, AtlasPlace* place) {
    if (!Fits(width, height)) return false;
    const int blockWidth = width + 2 * kGutter, blockHeight = height + 2 * kGutter;
    int x = 0, y = 0, page = -1;
    for (size_t i = 0; i < _pages.size() && page < 0; ++i)
        if (_pages[i].name != 0 && _pages[i].opaque == opaque && _pages[i].packer.Add(blockWidth, blockHeight, &x, &y))
            page = int(i);
    if (page < 0) {
        page = AddPage(opaque);
        if (page < 0 || !_pages[size_t(page)].packer.Add(blockWidth, blockHeight, &x, &y)) return false;
    }
    const AtlasPlace taken{page, x + kGutter, y + kGutter, width, height};
    Page& chosen = _pages[size_t(page)];
    // When Grow fails, the room just taken is given back, which deletes the page if it held only
    // this picture.
    if (y + blockHeight > chosen.height && !Grow(chosen, y + blockHeight)) {
        _bind(0);  // the record of what is bound must not keep a name Free may delete
        Free(taken);
        return false;
    }
    *place = taken;
    return true;
}

// Returns the deleted page's name when this emptied the page, else 0, so the caller can drop
// anything that still names it.
GLuint TextureAtlas::Free(const AtlasPlace& place) {
    if (place.page < 0 || size_t(place.page) >= _pages.size()) return 0;
    Page& page = _pages[size_t(place.page)];
    page.packer.Remove(place.x - kGutter, place.y - kGutter, place.width + 2 * kGutter, place.height + 2 * kGutter);
    if (!page.packer.Empty()) return 0;
    const GLuint name = page.name;
    _gl.DeleteTextures(1, &page.name);
    page.name = 0;
    return name;
}

GLuint TextureAtlas::PageName(int page) const {
    return page >= 0 && size_t(page) < _pages.size() ? _pages[size_t(page)].name : 0;
}

int TextureAtlas::PageHeight(int page) const {
    return page >= 0 && size_t(page) < _pages.size() && _pages[size_t(page)].name != 0 ? _pages[size_t(page)].height
                                                                                       : 0;
}

// How much taller the full page is than its texture: pageSize 1024 at height 256 gives 4, and a
// page that is gone gives 1.
float TextureAtlas::PageStretch(int page) const {
    const int height = PageHeight(page);
    return height > 0 ? float(_pageSize) / float(height) : 1.0f;
}

// first points at texel (x0, y0) of the picture, with rows rowPixels apart, and the block is
// columns x0..x1 by rows y0..y1.
void TextureAtlas::Write(const AtlasPlace& place, int x0, int y0, int x1, int y1, const uint8_t* first, int rowPixels) {
    _bind(PageName(place.page));
    const int width = x1 - x0, height = y1 - y0;
    _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
    _gl.TexSubImage2D(GL_TEXTURE_2D, 0, place.x + x0, place.y + y0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, first);
    _gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    auto texel = [first, rowPixels](int column, int row) {
        uint32_t value;
        std::memcpy(&value, first + (size_t(row) * size_t(rowPixels) + size_t(column)) * 4, 4);
        return value;
    };
    // The columns beside the picture's left and right edges, as far as the block goes.
    const bool left = x0 == 0, right = x1 == place.width;
    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? left : right)) continue;
        const int column = side == 0 ? 0 : width - 1;
        // kGutter copies of the edge texel for each row of the block.
        _row.assign(size_t(height) * kGutter, 0);
        for (int row = 0; row < height; ++row) std::fill_n(&_row[size_t(row) * kGutter], kGutter, texel(column, row));
        const int x = side == 0 ? place.x - kGutter : place.x + place.width;
        _gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, place.y + y0, kGutter, height, GL_BGRA, GL_UNSIGNED_BYTE, _row.data());
    }
    // The rows below and above the picture, with the corners where the block reaches them.
    const int extraLeft = left ? kGutter : 0, extraRight = right ? kGutter : 0;
    const int rowWidth = extraLeft + width + extraRight;
    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? y0 == 0 : y1 == place.height)) continue;
        const int sourceRow = side == 0 ? 0 : height - 1;
        _row.resize(size_t(rowWidth) * kGutter);
        // The clamp repeats the end columns into the corners: with width 3 and a gutter of 2, i
        // from 0 to 6 reads columns 0,0,0,1,2,2,2.
        for (int i = 0; i < rowWidth; ++i) _row[size_t(i)] = texel(std::clamp(i - extraLeft, 0, width - 1), sourceRow);
        for (int copy = 1; copy < kGutter; ++copy)
            std::copy_n(_row.begin(), rowWidth, _row.begin() + std::ptrdiff_t(copy) * rowWidth);
        const int y = side == 0 ? place.y - kGutter : place.y + place.height;
        _gl.TexSubImage2D(
            GL_TEXTURE_2D, 0, place.x + x0 - extraLeft, y, rowWidth, kGutter, GL_BGRA, GL_UNSIGNED_BYTE, _row.data());
    }
}

}  // namespace gpu
