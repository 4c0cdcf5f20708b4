#include "engine/video/VideoTexture.h"

#include "core/report/ReportError.h"
#include "engine/files/FileWrapper.h"
#include "engine/textures/RectangleTexture.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/HiddenUpdateScope.h"
#include "engine/images/SharedImageBuffer.h"
#include "engine/window/TimeCounter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// The smallest power of two not less than size, stopping at 4096 like the image padding.
int PadSide(int size) {
    int side = 1;
    while (side < size && side < 4096) side *= 2;
    return side;
}

// Fixed-point colour tables, 16 fractional bits: entry i = (start + step * i) >> 16, shifted
// arithmetically so that negative entries round towards minus infinity.
struct YuvTables {
    int redV[256], greenV[256], greenU[256], blueU[256];
    YuvTables() {
        for (int i = 0; i < 256; ++i) {
            redV[i] = (-14487936 + 113443 * i) >> 16;
            greenV[i] = (-5822464 + 45744 * i) >> 16;
            greenU[i] = (-2785792 + 22020 * i) >> 16;
            blueU[i] = (-14496256 + 113508 * i) >> 16;
        }
    }
};

unsigned char Clamp(int value) { return (unsigned char)(value < 0 ? 0 : value > 255 ? 255 : value); }

}  // namespace

VideoTexture::VideoTexture(const std::string& path_) : _path(path_) {
    if (!Load()) REPORT_ERROR("Cannot upload \"" + _path + "\"");
}

VideoTexture::~VideoTexture() { Clear(); }

int VideoTexture::FeedData() {
    const long long rest = (long long)_fileData.size() - _readPosition;
    if (rest < 0) {
        ASSERT(rest == 0);
        return 0;
    }
    const int n = int(rest < FEED_BYTES ? rest : FEED_BYTES);
    if (n == 0) return 0;
    char* buffer = ogg_sync_buffer(&_sync, FEED_BYTES);
    if (!buffer) return 0;
    std::memcpy(buffer, _fileData.data() + _readPosition, size_t(n));
    ogg_sync_wrote(&_sync, n);
    _readPosition += n;
    return n;
}

bool VideoTexture::QueuePage(ogg_page* p) {
    // A page of another stream is refused by the stream state and simply not queued.
    return ogg_stream_pagein(&_stream, p) == 0;
}

void VideoTexture::QueueVideoPage(ogg_page* p) {
    if (!QueuePage(p)) return;
    if (ogg_page_eos(p)) {
        _endFound = true;
        _endGranule = ogg_page_granulepos(p);
    }
}

bool VideoTexture::ReadFile() {
    FileWrapper file(_path, "rb");
    if (!file.IsOpen()) return false;  // reported by the wrapper
    file.Seek(0, SEEK_END);
    const long fileSize = file.Tell();
    if (!CHECK(fileSize > 0)) return false;
    // The read position is an int; a video this large is no video of ours.
    if (fileSize > long(INT_MAX) - FEED_BYTES) {
        REPORT_ERROR("Video file is too large: " + _path);
        return false;
    }
    file.Seek(0, SEEK_SET);
    _fileData.assign(size_t(fileSize), 0);
    _fileData.resize(file.Read(_fileData.data(), _fileData.size()));
    return !_fileData.empty();
}

bool VideoTexture::FindVideoStream() {
    // Every stream begins with a page of its own before any other page; the first of them whose
    // first packet is a Theora header is the video. Later beginnings are passed over.
    bool found = false;
    for (;;) {
        if (FeedData() == 0) return false;
        int got;
        while ((got = ogg_sync_pageout(&_sync, &_page)) != 0) {
            if (got < 0) continue;  // bytes skipped to the next page
            if (!ogg_page_bos(&_page)) {
                if (!found) return false;  // the beginnings are over and none was a video
                QueueVideoPage(&_page);
                return true;
            }
            if (found) continue;
            ogg_stream_state test;
            if (ogg_stream_init(&test, ogg_page_serialno(&_page)) != 0) return false;
            if (ogg_stream_pagein(&test, &_page) != 0) {
                ogg_stream_clear(&test);
                return false;
            }
            const int packets = ogg_stream_packetout(&test, &_packet);
            if (packets < 0) {
                ogg_stream_clear(&test);
                return false;
            }
            if (packets > 0 && theora_decode_header(&_info, &_comment, &_packet) == 0) {
                _stream = test;  // the stream state takes over the test stream's buffers
                found = true;
            } else {
                ogg_stream_clear(&test);
            }
        }
    }
}

bool VideoTexture::ReadHeaders() {
    int headersFound = 1;
    while (headersFound < 3) {
        int got;
        while (headersFound < 3 && (got = ogg_stream_packetout(&_stream, &_packet)) != 0) {
            if (got < 0) return false;
            if (theora_decode_header(&_info, &_comment, &_packet) != 0) return false;
            ++headersFound;
        }
        // A short file may already be fed whole here; asking for more would fail it.
        if (headersFound == 3) break;
        got = ogg_sync_pageout(&_sync, &_page);
        if (got > 0)
            QueueVideoPage(&_page);
        else if (got == 0 && FeedData() == 0)
            return false;
    }
    return true;
}

bool VideoTexture::CheckHeader() {
    // The header's sizes come from the file: the picture, padded, must fit the shared image
    // buffer, and lie inside the decoded planes at its offset; the planes themselves (the
    // decoder's own memory) are bounded by the buffer too.
    const long long width = _info.frame_width, height = _info.frame_height;
    const long long padWidth = PadSide(int(std::min(width, 8192LL)));
    const long long padHeight = PadSide(int(std::min(height, 8192LL)));
    const long long planeWidth = _info.width, planeHeight = _info.height;
    if (width <= 0 || height <= 0 || width > padWidth || height > padHeight || padWidth * padHeight > MAX_SQUARE ||
        planeWidth * planeHeight > MAX_SQUARE || _info.offset_x + width > planeWidth ||
        _info.offset_y + height > planeHeight) {
        REPORT_ERROR("Video picture " + std::to_string(width) + "x" + std::to_string(height) + " (decoded " +
                     std::to_string(_info.width) + "x" + std::to_string(_info.height) +
                     ") does not fit the image buffer: " + _path);
        return false;
    }
    // A rate that is not positive leaves no frame time, and playback would never get past a frame.
    const float fps = float(uint32_t(_info.fps_numerator)) / float(uint32_t(_info.fps_denominator));
    if (!(fps > 0) || !std::isfinite(fps)) {
        REPORT_ERROR("Video frame rate " + std::to_string(_info.fps_numerator) + "/" +
                     std::to_string(_info.fps_denominator) + " is not a positive rate: " + _path);
        return false;
    }
    return true;
}

bool VideoTexture::QueueWholeStream() {
    // Pages still buffered go first: a short file was fed whole while the headers were read.
    for (;;) {
        int got;
        while (!_endFound && (got = ogg_sync_pageout(&_sync, &_page)) != 0)
            if (got > 0) QueueVideoPage(&_page);
        if (_endFound) return true;
        if (FeedData() == 0) return false;
    }
}

bool VideoTexture::CreateTexture() {
    _texture = new RectangleTexture();
    _texture->_dynamicTexture = true;
    // A device reset releases the device texture; the next shown frame uploads it again.
    Render::device.AddDefaultPoolTexture(_texture);
    Image& image = _texture->image;
    image.alphaChannel = true;
    image.components = 4;
    image.origWidth = _width;
    image.origHeight = _height;
    image.width = PadSide(_width);
    image.height = PadSide(_height);
    _texture->_width = _width;
    _texture->_height = _height;
    _texture->_hwWidth = image.width;
    _texture->_hwHeight = image.height;
    return true;
}

bool VideoTexture::Load() {
    Clear();
    if (_fileData.empty() && !ReadFile()) return false;

    _readPosition = 0;
    _playedTime = 0;
    _endFound = false;
    _endGranule = -1;
    ogg_stream_clear(&_stream);
    ogg_sync_init(&_sync);
    theora_comment_init(&_comment);
    theora_info_init(&_info);
    _recordsReady = true;

    if (!FindVideoStream() || !ReadHeaders() || !CheckHeader()) return false;
    if (theora_decode_init(&_decoder, &_info) != 0) return false;
    _decoderReady = true;
    if (!QueueWholeStream()) return false;

    SetFps(float(uint32_t(_info.fps_numerator)) / float(uint32_t(_info.fps_denominator)));
    _width = int(_info.frame_width);
    _height = int(_info.frame_height);
    _firstFrame = 0;
    const ogg_int64_t last = theora_granule_frame(&_decoder, _endGranule);
    // The end page's granule comes from the file: the frame count must be a positive int.
    if (last < 0 || last >= INT_MAX) {
        REPORT_ERROR(
            "Video end position " + std::to_string((long long)_endGranule) + " gives no frame count: " + _path);
        return false;
    }
    _lastFrame = int(last);
    _frameCount = _lastFrame + 1;

    CreateTexture();
    _u1 = 0;
    _u2 = float(_width) / float(_texture->image.width);
    _v1 = float(_height) / float(_texture->image.height);
    _v2 = 0;
    _texture->Upload();
    _currentFrame = -1;
    ShowFrame(_firstFrame);
    return true;
}

void VideoTexture::Reload() {
    Clear();
    static_cast<CAnimation&>(*this) = CAnimation();
    TimeCounter counter("Time to reload " + _path + ": ");
    if (!Load()) ReportError("Assertion failed", "Upload()", __FILE__, __LINE__);
    ShowFrame(0);
    counter.WriteToLog();
}

void VideoTexture::Clear() {
    if (_texture) {
        Render::device.ReleaseTexture(*_texture);
        delete _texture;  // leaves the render device's default-pool list
        _texture = nullptr;
    }
    if (_recordsReady) ogg_stream_clear(&_stream);
    if (_decoderReady) theora_clear(&_decoder);
    if (_recordsReady) {
        theora_comment_clear(&_comment);
        theora_info_clear(&_info);
        ogg_sync_clear(&_sync);
    }
    _recordsReady = false;
    _decoderReady = false;
    _frameDecoded = false;
    _pictureWaiting = false;
    _stream = ogg_stream_state();
    _sync = ogg_sync_state();
    _page = ogg_page();
    _packet = ogg_packet();
    _comment = theora_comment();
    _info = theora_info();
    _decoder = theora_state();
    _frame = yuv_buffer();
}

bool VideoTexture::FrameFits(const yuv_buffer& f) const {
    const Image& image = _texture->image;
    return f.y && f.u && f.v && f.y_width >= 0 && f.y_height >= 0 && _width <= image.width && _height <= image.height &&
           int64_t(image.width) * image.height <= MAX_SQUARE && int64_t(_info.offset_x) + _width <= f.y_width &&
           int64_t(_info.offset_y) + _height <= f.y_height && std::abs(f.y_stride) >= f.y_width &&
           2 * int64_t(f.uv_width) >= f.y_width && 2 * int64_t(f.uv_height) >= f.y_height &&
           std::abs(f.uv_stride) >= f.uv_width;
}

void VideoTexture::ShowFrame(int n) {
    // After a failed load there is neither a decoder nor a texture to work on.
    if (!_decoderReady || !_texture || _lastFrame < 0) return;
    int target = n % (_lastFrame + 1);
    if (target < 0) target += _lastFrame + 1;
    _currentFrame = target;

    // Frames on the way are decoded and not converted. In streams of the older bitstream
    // revision the fresh decoder's granule position already reads frame 0, before any packet
    // went in; the decoder's planes then hold no picture (after an earlier video was freed,
    // they point into its freed memory), so a frame is taken only once a packet was decoded.
    for (;;) {
        if (_frameDecoded && theora_granule_frame(&_decoder, _decoder.granulepos) == target) {
            if (theora_decode_YUVout(&_decoder, &_frame) != 0) return;
            break;
        }
        if (ogg_stream_packetout(&_stream, &_packet) <= 0) return;
        const int decoded = theora_decode_packetin(&_decoder, &_packet);
        if (decoded == OC_BADPACKET) return;
        if (decoded == 0) _frameDecoded = true;
    }
    // Unseen, the picture is made when it is next drawn: the decoder keeps it until the next packet.
    if (HiddenUpdateScope::IsHidden()) {
        _pictureWaiting = true;
        return;
    }
    PutPicture();
}

void VideoTexture::PutPicture() {
    _pictureWaiting = false;
    if (!FrameFits(_frame)) {
        REPORT_ERROR("Decoded video frame " + std::to_string(_frame.y_width) + "x" + std::to_string(_frame.y_height) +
                     " does not fit its texture: " + _path);
        return;
    }
    if (!_texture->_tex) _texture->Upload();
    // The picture may stand at an offset inside the decoded planes (which are whole blocks).
    ConvertFrame(
        _frame, int(_info.offset_x), int(_info.offset_y), _width, _height, SharedImageBuffer(), _texture->image.width);
    Render::device.UpdateDynamicTexture(*_texture);
}

float VideoTexture::Update(float dt) {
    if (!_playing) return 0;
    if (!_decoderReady || !_texture || !(_frameTime > 0)) return 0;
    _playedTime += dt;
    _timeAccumulator = _timeAccumulator == -1 ? 0 : _timeAccumulator + dt;
    if (_timeAccumulator < _frameTime) return 0;
    const double due = std::floor(double(_timeAccumulator) / double(_frameTime));
    if (due > STEPPED_FRAMES && _step > 0) {
        CountDueFrames(due);
    } else {
        while (_timeAccumulator >= _frameTime) {
            _timeAccumulator -= _frameTime;
            if (_currentFrame + _step >= _lastFrame + 1) _playing = false;
            _currentFrame += _step;
            // Past the end nothing more can be shown.
            if (!_playing) break;
        }
    }
    ShowFrame(_currentFrame);
    return 0;
}

void VideoTexture::CountDueFrames(double due) {
    // Update steps frame by frame, which a real video needs only a few times per call. A header
    // rate of millions of frames a second (a frame time too small to take anything off the
    // accumulator) with an end position far away, both read from a spoilt file, would keep that
    // loop busy for minutes, so here the frames due are counted in one go.
    const long long left = std::max(1LL, ((long long)_lastFrame + 1 - _currentFrame + _step - 1) / _step);
    const long long steps = std::min((long long)due, left);
    _timeAccumulator = float(std::max(0.0, double(_timeAccumulator) - double(steps) * double(_frameTime)));
    _currentFrame = int(std::min<long long>(INT_MAX, _currentFrame + steps * _step));
    if (steps >= left) _playing = false;
}

void VideoTexture::Draw(const Point& position) {
    if (!_texture) return;
    if (_pictureWaiting && _decoderReady) {
        if (theora_decode_YUVout(&_decoder, &_frame) == 0)
            PutPicture();
        else
            _pictureWaiting = false;
    }
    Render::device.BindTexture(*_texture);
    CAnimation::Draw(position);
}

float VideoTexture::GetDuration() const {
    if (!(_frameTime > 0)) return 0;
    return float(_frameCount) / (1.0f / _frameTime);
}

void VideoTexture::ConvertFrame(const yuv_buffer& f, unsigned char* destination, int rowPixels) {
    ConvertFrame(f, 0, 0, f.y_width, f.y_height, destination, rowPixels);
}

void VideoTexture::ConvertFrame(
    const yuv_buffer& f, int x, int y0, int width, int height, unsigned char* destination, int rowPixels) {
    static const YuvTables tables;
    for (int r = 0; r < height; ++r) {
        // A chroma sample covers two rows and columns of the planes, counted from their corner,
        // not from the picture's.
        const unsigned char* luma = f.y + ptrdiff_t(y0 + r) * f.y_stride + x;
        const unsigned char* cb = f.u + ptrdiff_t((y0 + r) >> 1) * f.uv_stride;
        const unsigned char* cr = f.v + ptrdiff_t((y0 + r) >> 1) * f.uv_stride;
        unsigned char* out = destination + size_t(r) * size_t(rowPixels) * 4;
        for (int c = 0; c < width; ++c, out += 4) {
            const int y = luma[c], u = cb[(x + c) >> 1], v = cr[(x + c) >> 1];
            out[0] = Clamp(y + tables.blueU[u]);
            out[1] = Clamp(y - tables.greenU[u] - tables.greenV[v]);
            out[2] = Clamp(y + tables.redV[v]);
            out[3] = 255;
        }
    }
}
