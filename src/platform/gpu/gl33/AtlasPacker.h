#pragma once

#include <vector>

namespace gpu {

// Where the blocks of one square page go: in shelves, rows of blocks of about one height, one
// above the other from the bottom. A block goes on a shelf of its rounded height with a free span
// wide enough, else on a new shelf above the others, else on a higher shelf that has room. A
// freed block's span is free again (joined with free spans beside it); a shelf left empty at the
// top gives its height back. Pictures come and go with the screens, mostly in groups of like
// sizes (a fish's frames, a level's items), which shelves of rounded heights keep together.
class AtlasPacker {
public:
    explicit AtlasPacker(int size);

    // A place for a width x height block (its bottom-left corner in x, y); false when the page
    // has none.
    bool Add(int width, int height, int* x, int* y);
    // Frees the block that Add placed at x, y with that size.
    void Remove(int x, int y, int width, int height);
    bool Empty() const { return _blocks == 0; }

private:
    struct Span {
        int x, width;
    };
    struct Shelf {
        int y, height;
        std::vector<Span> free;  // by x, none touching another
        int blocks = 0;
    };
    static int ShelfHeight(int height) { return (height + 7) / 8 * 8; }
    // Takes width from a free span of the shelf wide enough; false when none is.
    static bool Take(Shelf& shelf, int width, int* x);

    int _size;
    int _top = 0;  // the first row above the shelves
    int _blocks = 0;
    std::vector<Shelf> _shelves;  // from the bottom up
};

}  // namespace gpu
