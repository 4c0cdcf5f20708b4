#pragma once

// Row conversions into the shared buffer's pixel order (blue, green, red, alpha), run on rows
// while they are still in the cache. They use SSSE3 byte shuffles where the processor has them.
namespace BgraRows {

// Red, green, blue, alpha to blue, green, red, alpha, in place.
void SwapRedAndBlue(unsigned char* row, int width);

// Red, green, blue to blue, green, red, 255. The source must stay readable for 4 bytes past its
// last pixel (the shuffles read 16 bytes for 12).
void ExpandRgb(const unsigned char* from, unsigned char* to, int width);

}  // namespace BgraRows
