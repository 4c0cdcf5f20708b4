#include "platform/gpu/FrameFingerprint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using gpu::FrameFingerprint;

// Byte runs of the lengths around the fingerprint's word and block sizes: a run with any one bit
// changed, or one byte longer, is a different frame; the same run again is the same frame.
TEST(FrameFingerprintTest, EveryByteOfARunCounts) {
    for (size_t length : {1u, 7u, 8u, 9u, 31u, 32u, 33u, 63u, 64u, 65u, 100u, 128u, 257u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> bytes(length + 1);
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 37 + 11);
        FrameFingerprint frame;
        auto differs = [&frame](const std::vector<uint8_t>& run, size_t size) {
            frame.AddBytes(run.data(), size);
            return frame.EndFrame();
        };
        EXPECT_TRUE(differs(bytes, length)) << "the first frame is shown";
        EXPECT_FALSE(differs(bytes, length)) << "the same bytes again";
        for (size_t i = 0; i < length; ++i) {
            bytes[i] ^= uint8_t(1u << (i % 8));
            EXPECT_TRUE(differs(bytes, length)) << "bit changed in byte " << i;
            bytes[i] ^= uint8_t(1u << (i % 8));
            EXPECT_TRUE(differs(bytes, length)) << "byte " << i << " restored";
        }
        bytes[length] = 0;
        EXPECT_TRUE(differs(bytes, length + 1)) << "a zero byte more";
    }
}

}  // namespace
