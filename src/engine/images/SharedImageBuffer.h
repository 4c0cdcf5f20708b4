#pragma once
#include <cstddef>

// Every decoder leaves its pixels in one process-wide buffer, from which textures are uploaded
// right after the decode: 4 bytes a pixel in memory order blue, green, red, alpha, bottom row
// first, rows packed without padding. A second buffer of the same size is scratch space for one
// decode at a time. Preallocating both keeps image loading free of per-image pixel allocations
// and is what bounds every picture.
constexpr int MAX_ROWS = 2048;       // the tallest picture
constexpr int MAX_SQUARE = 2097152;  // the most pixels (width x height) in one picture
constexpr size_t SHARED_IMAGE_BUFFER_BYTES = size_t(MAX_SQUARE) * 4;

// Both answer the same SHARED_IMAGE_BUFFER_BYTES-byte block on every call.
unsigned char* SharedImageBuffer();
unsigned char* DecodeBuffer();
