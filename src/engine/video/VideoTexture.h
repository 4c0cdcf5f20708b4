#pragma once
#include "core/object/Interface.h"
#include "core/math/Point.h"
#include "core/math/Rect.h"
#include "engine/video/CAnimation.h"

#include <ogg/ogg.h>
#include <theora/theora.h>

#include <string>
#include <vector>

// An Ogg Theora video played forward into a dynamic texture and drawn like a picture, one
// logical unit per pixel. The whole file is read once and every page of its first Theora stream
// is queued at load, so playback neither reads the disk nor parses the container; other streams
// (sound) are dropped. A failed load leaves an object without a picture whose operations do
// nothing.
class VideoTexture : public CAnimation, public Interface {
public:
    // Loads the file; a failure is reported as "Cannot upload "<path>"".
    explicit VideoTexture(const std::string& path);
    ~VideoTexture() override;
    VideoTexture(const VideoTexture&) = delete;
    VideoTexture& operator=(const VideoTexture&) = delete;

    // Decodes forward to the frame (wrapped into the video's range) and puts it on the texture.
    // A frame behind the decoder is never reached: the texture keeps its picture.
    virtual void ShowFrame(int frame);
    // Advances playback by dt seconds; the first call after a load only starts the clock.
    // Always answers 0.
    virtual float Update(float dt);
    // Binds the texture and draws the picture with its lower left corner at position.
    virtual void Draw(const Point& position);

    // Reads (the first time), parses and prepares the video and shows frame 0.
    bool Load();
    // Starts over from the file data kept in memory.
    void Reload();
    // Releases what the load made; the file data stays for a reload.
    void Clear();

    Rect GetRectangle() const { return Rect(0, 0, _width, _height); }
    float GetDuration() const;
    float GetPlayedTime() const { return _playedTime; }

    // Converts a decoded 4:2:0 frame into 32-bit pixels (blue, green, red, alpha 255): row r of
    // the planes becomes row r of destination, rows rowPixels pixels apart. The caller makes
    // sure the planes fit.
    static void ConvertFrame(const yuv_buffer& frame, unsigned char* destination, int rowPixels);
    // The same for the picture of width x height whose top left stands at (x, y) of the planes.
    static void ConvertFrame(
        const yuv_buffer& frame, int x, int y, int width, int height, unsigned char* destination, int rowPixels);

    // Pieces of at most this many bytes go to the container reader.
    static constexpr int FEED_BYTES = 8192;
    // More frames than this due in one update are counted at once instead of stepped.
    static constexpr int STEPPED_FRAMES = 1000;

private:
    int FeedData();
    // False when the stream refuses the page (one of another stream).
    bool QueuePage(ogg_page* page);
    bool ReadFile();
    bool FindVideoStream();
    bool ReadHeaders();
    // The picture must fit the shared image buffer and the frame rate must be positive.
    bool CheckHeader();
    bool QueueWholeStream();
    bool CreateTexture();
    // Queues a page of the video stream; its end-of-stream page gives the last frame's granule.
    void QueueVideoPage(ogg_page* page);
    // Advances by the whole frames due (more than STEPPED_FRAMES), stopping at the end.
    void CountDueFrames(double due);
    // Whether the decoded planes fit the padded picture in the shared image buffer.
    bool FrameFits(const yuv_buffer& frame) const;
    // Converts the decoded frame onto the texture.
    void PutPicture();

    ogg_stream_state _stream{};
    ogg_sync_state _sync{};
    ogg_page _page{};
    ogg_packet _packet{};
    theora_comment _comment{};
    theora_info _info{};
    theora_state _decoder{};
    yuv_buffer _frame{};
    std::string _path;
    std::vector<unsigned char> _fileData;
    int _readPosition = 0;
    float _playedTime = 0;

    // What the last load set up, so that Clear releases exactly that.
    bool _recordsReady = false;  // sync, stream, comment and info initialised
    bool _decoderReady = false;  // theora_decode_init succeeded
    bool _endFound = false;      // the video stream's end-of-stream page was queued
    // A packet has been decoded since the decoder was made. Until then the decoder holds no
    // picture, whatever its granule position says.
    bool _frameDecoded = false;
    // The decoder holds the current frame, not yet put on the texture (decoded while unseen).
    bool _pictureWaiting = false;
    ogg_int64_t _endGranule = -1;
};
