// The streaming half of OpenALAudio: a stream's source holds a short queue of decoded pieces,
// and Update, called once a frame, takes back the pieces that have played and queues new ones.
#include "platform/audio/openal/OpenALAudio.h"

#include <algorithm>
#include <limits>

namespace platform {

namespace {

std::vector<float> MonoOf(const std::vector<float>& pcm, std::int64_t frames, int channelCount) {
    std::vector<float> mono(static_cast<size_t>(frames));
    for (size_t i = 0; i < mono.size(); ++i)
        mono[i] = channelCount == 1 ? pcm[i] : 0.5f * (pcm[2 * i] + pcm[2 * i + 1]);
    return mono;
}

}  // namespace

bool OpenALAudio::FillPiece(Channel& channel, ALuint buffer) {
    Stream& stream = *channel.stream;
    const int channelCount = channel.channelCount;
    std::vector<float> pcm(static_cast<size_t>(PIECE_FRAMES) * channelCount);
    std::int64_t filled = 0;
    const std::int64_t firstFrame = stream.nextFrame;
    bool justRewound = false;
    bool wrapped = false;
    while (filled < PIECE_FRAMES) {
        std::int64_t got = stream.file.Read(pcm.data() + filled * channelCount, PIECE_FRAMES - filled);
        filled += got;
        stream.nextFrame += got;
        if (got > 0) justRewound = false;
        if (filled == PIECE_FRAMES) break;
        // End of the file. A looping stream reads it again, unless it gave nothing even
        // from its start (an empty file would loop for ever).
        if (!channel.loop || justRewound || !stream.file.Seek(0)) {
            stream.atEnd = true;
            break;
        }
        stream.nextFrame = 0;
        justRewound = true;
        wrapped = true;
    }
    if (filled == 0) return false;
    if (!UploadBuffer(buffer, channelCount, channel.rate, pcm.data(), filled)) return false;
    alSourceQueueBuffers(channel.source, 1, &buffer);
    if (!CheckAl("alSourceQueueBuffers")) return false;
    stream.queued.push_back(Piece{buffer, firstFrame, MonoOf(pcm, filled, channelCount), wrapped});
    return true;
}

void OpenALAudio::UnqueueProcessed(Channel& channel) {
    Stream& stream = *channel.stream;
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !stream.queued.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        stream.queued.pop_front();
        stream.idle.push_back(buffer);
    }
}

void OpenALAudio::UnqueueAll(Channel& channel) {
    Stream& stream = *channel.stream;
    // Only a stopped source lets go of its whole queue at once.
    alSourcei(channel.source, AL_BUFFER, 0);
    for (Piece& piece : stream.queued) stream.idle.push_back(piece.buffer);
    stream.queued.clear();
}

bool OpenALAudio::RestartStream(Channel& channel, std::int64_t fromFrame) {
    Stream& stream = *channel.stream;
    alSourceStop(channel.source);
    UnqueueAll(channel);
    if (fromFrame < 0 || fromFrame >= stream.file.Frames()) fromFrame = 0;
    if (!stream.file.Seek(fromFrame)) return Fail(AudioError::File, stream.file.ErrorText());
    stream.nextFrame = fromFrame;
    stream.atEnd = false;
    while (!stream.idle.empty() && !stream.atEnd) {
        if (!FillPiece(channel, stream.idle.back())) break;
        stream.idle.pop_back();
    }
    return CheckAl("queue");
}

bool OpenALAudio::RequeueFromPosition(Channel& channel) {
    ALint state = SourceState(channel);
    if (!RestartStream(channel, StreamFrame(channel))) return false;
    // A source stopped here that had run dry is started again by the next Update.
    if (state == AL_PLAYING || state == AL_PAUSED) alSourcePlay(channel.source);
    if (state == AL_PAUSED) alSourcePause(channel.source);
    return CheckAl("requeue");
}

void OpenALAudio::FeedStream(Channel& channel) {
    Stream& stream = *channel.stream;
    UnqueueProcessed(channel);
    while (!stream.idle.empty() && !stream.atEnd) {
        if (!FillPiece(channel, stream.idle.back())) break;
        stream.idle.pop_back();
    }
    ALint state = SourceState(channel);
    if (state == AL_PLAYING || state == AL_PAUSED) return;
    if (stream.queued.empty())
        stream.active = false;  // played to its end
    else
        alSourcePlay(channel.source);  // it ran dry between two updates
}

void OpenALAudio::Update() {
    if (_device == nullptr) return;
    alGetError();
    for (auto& entry : _channels) {
        Channel& channel = entry.second;
        if (channel.stream && channel.stream->active && !channel.pausedByUs) FeedStream(channel);
    }
    alGetError();  // Update reports nothing; a failing stream shows in its next checked call
}

double OpenALAudio::SecondsUntilFeed(Channel& channel) {
    Stream& stream = *channel.stream;
    const ALint state = SourceState(channel);
    // A paused source plays nothing; one that stopped (it ran dry, or played to its end) is
    // started again or let go by the next Update.
    if (state == AL_PAUSED) return std::numeric_limits<double>::infinity();
    if (state != AL_PLAYING || channel.rate <= 0) return 0;
    // The offset counts from the first piece still in the queue, played or not.
    ALint offset = 0;
    alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
    std::int64_t queued = 0;
    for (const Piece& piece : stream.queued) queued += static_cast<std::int64_t>(piece.mono.size());
    const double left = static_cast<double>(queued - offset) / channel.rate;
    // With nothing left to queue only the stream's end matters.
    return stream.atEnd ? left : left - FEED_MARGIN;
}

double OpenALAudio::SecondsUntilUpdate() {
    double least = std::numeric_limits<double>::infinity();
    if (_device == nullptr) return least;
    for (auto& entry : _channels) {
        Channel& channel = entry.second;
        if (channel.stream && channel.stream->active && !channel.pausedByUs)
            least = std::min(least, SecondsUntilFeed(channel));
    }
    alGetError();
    return std::max(least, 0.0);
}

std::int64_t OpenALAudio::StreamFrame(Channel& channel) {
    Stream& stream = *channel.stream;
    ALint state = SourceState(channel);
    if (stream.queued.empty() || (state != AL_PLAYING && state != AL_PAUSED)) return stream.nextFrame;
    ALint offset = 0;
    alGetSourcei(channel.source, AL_SAMPLE_OFFSET, &offset);
    std::int64_t skip = offset;
    for (const Piece& piece : stream.queued) {
        std::int64_t size = static_cast<std::int64_t>(piece.mono.size());
        if (skip < size) {
            std::int64_t frames = stream.file.Frames();
            std::int64_t frame = piece.firstFrame + skip;
            return frames > 0 ? frame % frames : frame;
        }
        skip -= size;
    }
    return stream.nextFrame;
}

}  // namespace platform
