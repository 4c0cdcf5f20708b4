#include "platform/gpu/gl33/AtlasPacker.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using gpu::AtlasPacker;

struct Block {
    int x, y, width, height;
};

bool Overlap(const Block& a, const Block& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Blocks of many sizes come and go as screens load and leave: every block lies on the page and
// on no other, freed room is found again, and a page whose blocks all left is empty and whole.
TEST(AtlasPackerTest, BlocksComeAndGoWithoutOverlapping) {
    constexpr int kSize = 1024;
    AtlasPacker packer(kSize);
    std::mt19937 random(7);
    std::vector<Block> blocks;
    auto addSome = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Block b{0, 0, 1 + int(random() % 300), 1 + int(random() % 120)};
            if (!packer.Add(b.width, b.height, &b.x, &b.y)) continue;
            ASSERT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= kSize && b.y + b.height <= kSize)
                << b.x << "," << b.y << " " << b.width << "x" << b.height;
            for (const Block& other : blocks) ASSERT_FALSE(Overlap(b, other)) << b.x << "," << b.y;
            blocks.push_back(b);
        }
    };
    addSome(120);
    EXPECT_GT(blocks.size(), 40u);
    const size_t firstFill = blocks.size();
    // Every other block leaves; as many come back into the room they left.
    std::vector<Block> kept;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0)
            packer.Remove(blocks[i].x, blocks[i].y, blocks[i].width, blocks[i].height);
        else
            kept.push_back(blocks[i]);
    }
    blocks = kept;
    addSome(200);
    EXPECT_GE(blocks.size(), firstFill * 3 / 4) << "the freed room is used again";
    EXPECT_FALSE(packer.Empty());
    for (const Block& b : blocks) packer.Remove(b.x, b.y, b.width, b.height);
    EXPECT_TRUE(packer.Empty());
    int x = -1, y = -1;
    ASSERT_TRUE(packer.Add(kSize, kSize, &x, &y)) << "the whole page is free again";
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(AtlasPackerTest, BlocksThatDoNotFitAreRefused) {
    AtlasPacker packer(64);
    int x = 0, y = 0;
    EXPECT_FALSE(packer.Add(65, 1, &x, &y));
    EXPECT_FALSE(packer.Add(1, 65, &x, &y));
    EXPECT_FALSE(packer.Add(0, 5, &x, &y));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(packer.Add(64, 16, &x, &y));
    EXPECT_FALSE(packer.Add(1, 1, &x, &y)) << "the page is full";
    packer.Remove(0, 16, 64, 16);
    EXPECT_TRUE(packer.Add(30, 10, &x, &y)) << "a shelf's freed span takes a lower block";
    EXPECT_EQ(y, 16);
}

}  // namespace
