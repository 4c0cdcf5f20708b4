/*
 * Add and Remove keep each shelf's free spans sorted by x and count blocks per shelf and in total.
 * Remove finds a block's shelf by its y alone, so it needs the x, y and width that Add gave.
 */
#include "platform/gpu/gl33/AtlasPacker.h"

#include <algorithm>

namespace gpu {

AtlasPacker::AtlasPacker(int size) : _size(size) {}

bool AtlasPacker::Take(Shelf& shelf, int width, int* x) {
    // First fit: the leftmost span wide enough is cut from its left end, so {0, 64} taking 20
    // returns x 0 and leaves {20, 44}.
    for (size_t i = 0; i < shelf.free.size(); ++i) {
        Span& span = shelf.free[i];
        if (span.width < width) continue;
        *x = span.x;
        span.x += width;
        span.width -= width;
        if (span.width == 0) shelf.free.erase(shelf.free.begin() + std::ptrdiff_t(i));
        ++shelf.blocks;
        return true;
    }
    return false;
}

bool AtlasPacker::Add(int width, int height, int* x, int* y) {
    if (width <= 0 || height <= 0 || width > _size || height > _size) return false;
    // Rounds up to a multiple of 8: 13 gives 16, and 16 stays 16.
    const int rounded = ShelfHeight(height);
    Shelf* found = nullptr;
    for (Shelf& shelf : _shelves)
        if (shelf.height == rounded && Take(shelf, width, x)) {
            found = &shelf;
            break;
        }
    if (!found && _top + rounded <= _size) {
        _shelves.push_back(Shelf{_top, rounded, {Span{0, _size}}});
        _top += rounded;
        found = &_shelves.back();
        Take(*found, width, x);
    }
    // Last resort: the lowest shelf at least as tall as the block itself, with room.
    if (!found)
        for (Shelf& shelf : _shelves)
            if (shelf.height >= height && Take(shelf, width, x)) {
                found = &shelf;
                break;
            }
    if (!found) return false;
    *y = found->y;
    ++_blocks;
    return true;
}

void AtlasPacker::Remove(int x, int y, int width, int /*height*/) {
    // Each shelf starts at a distinct _top, so y names one shelf.
    auto shelf = std::find_if(_shelves.begin(), _shelves.end(), [y](const Shelf& s) { return s.y == y; });
    if (shelf == _shelves.end() || shelf->blocks == 0) return;
    std::vector<Span>& free = shelf->free;
    auto next = std::find_if(free.begin(), free.end(), [x](const Span& s) { return s.x > x; });
    next = free.insert(next, Span{x, width});
    // Joined with the spans it touches, so a wide block finds the room again.
    if (next + 1 != free.end() && next->x + next->width == (next + 1)->x) {
        next->width += (next + 1)->width;
        free.erase(next + 1);
    }
    // With free spans {0,10} and {30,10}, freeing x 10 width 20 first gives {10,30}, then {0,40}.
    if (next != free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
        (next - 1)->width += next->width;
        free.erase(next);
    }
    --shelf->blocks;
    --_blocks;
    // Only empty shelves at the top are dropped, lowering _top; an empty shelf below a used one
    // keeps its rows.
    while (!_shelves.empty() && _shelves.back().blocks == 0) {
        _top = _shelves.back().y;
        _shelves.pop_back();
    }
}

}  // namespace gpu
