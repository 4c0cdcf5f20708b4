#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Small Ogg Theora files written by the tests themselves with libtheora's encoder: flat frames of
// known colours, optionally behind a sound stream, optionally with packets changed before they
// are paged (so the pages still carry good checksums).
namespace videofixtures {

struct Yuv {
    uint8_t y, u, v;
};

struct TheoraSpec {
    int width = 16;  // the picture
    int height = 16;
    int frameWidth = 0;  // the encoded frame; 0: the picture rounded up to 16
    int frameHeight = 0;
    int pictureX = 0;  // picture offset inside the frame, from its top left
    int pictureY = 0;
    // The luma of the picture's pixel (x, y), from its top left, in place of the frame colour's.
    // (The encoder fills the frame around the picture from the picture's edges itself.)
    std::function<uint8_t(int x, int y)> pictureLuma;
    uint32_t fpsNumerator = 25;
    uint32_t fpsDenominator = 1;
    std::vector<Yuv> frames;
    // A stream whose first packet is a sound header begins before the video, and its pages sit
    // between the video's.
    bool soundFirst = false;
    // Only the sound stream is written: a file without a video.
    bool withoutVideo = false;
    // Called with every video packet (0..2 the headers) before it is paged.
    std::function<void(int index, std::vector<uint8_t>& packet)> editPacket;
    // Written as the granule position of the video's last page in place of the encoder's.
    std::optional<int64_t> endGranule;
};

// The file's bytes; throws std::runtime_error when the encoder refuses the settings.
std::string MakeTheora(const TheoraSpec& spec);

// count flat frames, frame i with luma 16 + 2 * i (cycling), chroma neutral.
std::vector<Yuv> GreyRamp(int count);

// Byte offsets inside the identification header packet.
constexpr int ID_HEADER_REVISION = 9;  // the bitstream revision, after the major and minor version
constexpr int ID_HEADER_FPS_NUMERATOR = 22;
constexpr int ID_HEADER_FPS_DENOMINATOR = 26;
// Writes a 32-bit big-endian number into a packet.
void PutBigEndian32(std::vector<uint8_t>& packet, int offset, uint32_t value);

}  // namespace videofixtures
