/*
 * Builds Ogg Theora files in memory. MakeTheora encodes each flat frame with libtheora and passes
 * every packet through edited, so a spec's editPacket can change it before PageWriter pages it.
 * The pages' checksums are therefore computed over the changed bytes. When soundFirst or
 * withoutVideo is set, a second PageWriter writes a stub sound stream whose pages go out first and
 * then between the video's. Pages reach the output in the order the Flush calls run, so that order
 * shapes the file.
 */
#include "engine/video/VideoFixtures.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

#include <stdexcept>

namespace videofixtures {

namespace {

// Collects pages of one or two streams in the order they are flushed.
class PageWriter {
public:
    // Each writer pages one stream under its serial number; the two writers in MakeTheora use
    // different serials.
    explicit PageWriter(int serial) { ogg_stream_init(&_stream, serial); }
    ~PageWriter() { ogg_stream_clear(&_stream); }
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    // Taken by value so the edited vector lives through the call; libogg copies the bytes into its
    // stream state during ogg_stream_packetin.
    void Packet(std::vector<uint8_t> bytes, bool bos, bool eos, ogg_int64_t granule, ogg_int64_t number) {
        ogg_packet p{};
        p.packet = bytes.data();
        p.bytes = long(bytes.size());
        p.b_o_s = bos;
        p.e_o_s = eos;
        p.granulepos = granule;
        p.packetno = number;
        ogg_stream_packetin(&_stream, &p);
    }
    // Every complete packet goes out in pages now.
    void Flush(std::string& out) {
        ogg_page page;
        // ogg_stream_flush forces out a page even when it is not full and returns 0 once nothing
        // is pending, so each Flush ends the current page.
        while (ogg_stream_flush(&_stream, &page) != 0) {
            out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
            out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
        }
    }

private:
    ogg_stream_state _stream;
};

// A copy, so editPacket changes these bytes and not the encoder's own buffer.
std::vector<uint8_t> Bytes(const ogg_packet& p) { return std::vector<uint8_t>(p.packet, p.packet + p.bytes); }

// A packet that starts like a sound stream's identification header; nothing decodes it.
std::vector<uint8_t> SoundHeader() {
    std::vector<uint8_t> bytes = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    // Padded with zeros to 30 bytes.
    bytes.resize(30, 0);
    return bytes;
}

}  // namespace

void PutBigEndian32(std::vector<uint8_t>& packet, int offset, uint32_t value) {
    // at() throws std::out_of_range when the four bytes run past the packet; value 25 at offset 22
    // writes 0, 0, 0, 25 into bytes 22..25.
    for (int i = 0; i < 4; ++i) packet.at(size_t(offset + i)) = uint8_t(value >> (24 - 8 * i));
}

std::vector<Yuv> GreyRamp(int count) {
    std::vector<Yuv> frames;
    // Luma climbs by 2 and cycles every 110 frames, from 16 up to 234, so frame 110 is 16 again.
    for (int i = 0; i < count; ++i) frames.push_back(Yuv{uint8_t(16 + 2 * (i % 110)), 128, 128});
    return frames;
}

std::string MakeTheora(const TheoraSpec& spec) {
    // A frame size of 0 means the picture rounded up to whole 16-pixel blocks: width 40 gives 48,
    // and 300 gives 304.
    const int frameWidth = spec.frameWidth ? spec.frameWidth : (spec.width + 15) / 16 * 16;
    const int frameHeight = spec.frameHeight ? spec.frameHeight : (spec.height + 15) / 16 * 16;
    th_info info;
    th_info_init(&info);
    info.frame_width = ogg_uint32_t(frameWidth);
    info.frame_height = ogg_uint32_t(frameHeight);
    info.pic_width = ogg_uint32_t(spec.width);
    info.pic_height = ogg_uint32_t(spec.height);
    info.pic_x = ogg_uint32_t(spec.pictureX);
    info.pic_y = ogg_uint32_t(spec.pictureY);
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.quality = 63;
    info.fps_numerator = spec.fpsNumerator;
    info.fps_denominator = spec.fpsDenominator;
    info.aspect_numerator = info.aspect_denominator = 1;
    th_enc_ctx* encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    if (!encoder) throw std::runtime_error("the encoder refuses the settings");

    std::string out, discarded;
    // Without video, the video is still encoded, but its pages go to a string that is thrown away.
    std::string& videoOut = spec.withoutVideo ? discarded : out;
    PageWriter video(0x56494445);
    PageWriter sound(0x534f554e);
    // Counts every video packet in order, the three headers first, and gives that number to
    // editPacket.
    int index = 0;
    auto edited = [&](const ogg_packet& p) {
        std::vector<uint8_t> bytes = Bytes(p);
        if (spec.editPacket) spec.editPacket(index, bytes);
        ++index;
        return bytes;
    };
    // Writing the sound header first makes the sound stream begin before the video.
    if (spec.soundFirst || spec.withoutVideo) {
        sound.Packet(SoundHeader(), true, false, 0, 0);
        sound.Flush(out);
    }

    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        video.Packet(edited(packet), packet.b_o_s, false, packet.granulepos, packet.packetno);
        // Once the first packet has been taken, index is 1, so flushing puts the identification
        // header on a page of its own; the other headers share the pages of the flush after the
        // loop.
        if (index == 1) video.Flush(videoOut);  // the identification header has a page of its own
    }
    th_comment_clear(&comment);
    video.Flush(videoOut);

    // The 4:2:0 chroma planes are half the frame each way.
    const int chromaWidth = frameWidth / 2, chromaHeight = frameHeight / 2;
    std::vector<uint8_t> planes[3];
    for (size_t i = 0; i < spec.frames.size(); ++i) {
        const Yuv& colour = spec.frames[i];
        planes[0].assign(size_t(frameWidth) * size_t(frameHeight), colour.y);
        planes[1].assign(size_t(chromaWidth) * size_t(chromaHeight), colour.u);
        planes[2].assign(size_t(chromaWidth) * size_t(chromaHeight), colour.v);
        // The encoder takes the planes top row first.
        if (spec.pictureLuma)
            for (int y = 0; y < spec.height; ++y)
                for (int x = 0; x < spec.width; ++x)
                    planes[0][size_t(spec.pictureY + y) * size_t(frameWidth) + size_t(spec.pictureX + x)] =
                        spec.pictureLuma(x, y);
        th_ycbcr_buffer buffer;
        for (int k = 0; k < 3; ++k) {
            buffer[k].width = k == 0 ? frameWidth : chromaWidth;
            buffer[k].height = k == 0 ? frameHeight : chromaHeight;
            // Rows are packed with no gap, so the stride equals the width.
            buffer[k].stride = buffer[k].width;
            buffer[k].data = planes[k].data();
        }
        if (th_encode_ycbcr_in(encoder, buffer) != 0) {
            // The encoder is freed before the throw; the PageWriters clear their streams in their
            // destructors.
            th_encode_free(encoder);
            throw std::runtime_error("the encoder refuses a frame");
        }
        const bool last = i + 1 == spec.frames.size();
        // Passing last for the final frame lets the encoder mark its last packet as end of stream,
        // which is the packet whose granule endGranule replaces.
        while (th_encode_packetout(encoder, last, &packet) > 0) {
            const ogg_int64_t granule = packet.e_o_s && spec.endGranule ? *spec.endGranule : packet.granulepos;
            video.Packet(edited(packet), false, packet.e_o_s, granule, packet.packetno);
        }
        // Flushing after every frame ends its pages there, so the sound page written next sits
        // between two frames' pages.
        video.Flush(videoOut);
        if (spec.soundFirst || spec.withoutVideo) {
            // The sound granule grows by 1024 per frame, and the sound stream ends with the last
            // frame.
            sound.Packet(SoundHeader(), false, last, ogg_int64_t(i + 1) * 1024, ogg_int64_t(i + 1));
            sound.Flush(out);
        }
    }
    th_encode_free(encoder);
    return out;
}

}  // namespace videofixtures
