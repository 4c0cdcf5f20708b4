/*
 * Encodes a run of drawn frames into an Ogg Theora file. The encoder is set to quality 40 with no
 * bitrate target. Its header packets are written before any frame. Each frame's RGB picture is
 * then turned into three 4:2:0 planes, fed to the encoder, and its packets handed to the page
 * writer. The encoder is freed before a frame error is thrown, and the writer is closed only after
 * the last pages are flushed.
 */
#include "Video.h"

#include "OggPageWriter.h"

#include <theora/theoraenc.h>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Rounds to the nearest byte and pins values outside 0..255 to the ends, so 260.3 becomes 255 and
// -4 becomes 0.
uint8_t Clamp(double v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : std::lround(v)); }

}  // namespace

void WriteTheora(const std::string& path, int width, int height, int fps, int frameCount,
    const std::function<Picture(int frame)>& drawFrame) {
    if (width % 16 || height % 16) throw std::runtime_error("video size must be a multiple of 16: " + path);
    th_info info;
    th_info_init(&info);
    info.frame_width = info.pic_width = ogg_uint32_t(width);
    info.frame_height = info.pic_height = ogg_uint32_t(height);
    info.pic_x = info.pic_y = 0;
    info.colorspace = TH_CS_ITU_REC_470BG;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = 40;
    info.fps_numerator = ogg_uint32_t(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!encoder) throw std::runtime_error("libtheora refuses the settings for " + path);

    OggPageWriter writer(path, 0x43445631);  // any fixed number keeps the file stable
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    bool first = true;
    // The loop runs while header packets remain. Only the first header is pushed onto a page of
    // its own. The others are flushed together after the loop, so frame data begins on a fresh
    // page.
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        writer.Packet(packet);
        if (first) writer.WritePages(true);  // the identification header has a page of its own
        first = false;
    }
    writer.WritePages(true);
    th_comment_clear(&comment);

    std::vector<uint8_t> planes[3];
    planes[0].resize(size_t(width) * size_t(height));
    planes[1].resize(size_t(width / 2) * size_t(height / 2));
    planes[2].resize(planes[1].size());
    for (int frame = 0; frame < frameCount; ++frame) {
        const Picture picture = drawFrame(frame);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = picture.Pixel(x, y);
                // Studio-range luma: black gives 16, and white gives 16 + 0.859 * 255 ≈ 235.
                planes[0][size_t(y * width + x)] = Clamp(16 + 0.257 * p[0] + 0.504 * p[1] + 0.098 * p[2]);
            }
        // Each chroma sample averages a 2x2 block of source pixels. The halved sizes are exact
        // because width and height are multiples of 16.
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) {
                double r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    const uint8_t* p = picture.Pixel(2 * x + (k & 1), 2 * y + (k >> 1));
                    r += p[0] / 4.0, g += p[1] / 4.0, b += p[2] / 4.0;
                }
                // Grey pixels cancel out to 128: for white, 0.148 + 0.291 = 0.439, so Cb stays at
                // 128.
                planes[1][size_t(y * (width / 2) + x)] = Clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b);
                planes[2][size_t(y * (width / 2) + x)] = Clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b);
            }
        th_ycbcr_buffer buffer;
        for (int i = 0; i < 3; ++i) {
            buffer[i].width = i == 0 ? width : width / 2;
            buffer[i].height = i == 0 ? height : height / 2;
            buffer[i].stride = buffer[i].width;
            buffer[i].data = planes[i].data();
        }
        if (th_encode_ycbcr_in(encoder, buffer) != 0) {
            th_encode_free(encoder);
            throw std::runtime_error("libtheora refuses a frame of " + path);
        }
        // A non-zero last tells the encoder no more frames follow, so it can end the stream with
        // the final packets.
        const int last = frame == frameCount - 1;
        while (th_encode_packetout(encoder, last, &packet) > 0) writer.Packet(packet);
        writer.WritePages(false);
    }
    th_encode_free(encoder);
    writer.WritePages(true);
    writer.Close();
}

}  // namespace assetgen
