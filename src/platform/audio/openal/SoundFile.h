#pragma once
#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One open sound file (WAV, Ogg Vorbis, whatever the decoder knows), read as interleaved floats.
class SoundFile {
public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // False with the decoder's own error text when the file cannot be opened or decoded.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return _file != nullptr; }

    int Channels() const { return _info.channels; }
    int Rate() const { return _info.samplerate; }
    std::int64_t Frames() const { return _info.frames; }

    // Reads up to `frames` frames into `out` (which holds frames * Channels() floats) and
    // returns how many were read; 0 at the end.
    std::int64_t Read(float* out, std::int64_t frames);
    bool Seek(std::int64_t frame);
    // The whole file from its start.
    std::vector<float> ReadAll();

    const std::string& ErrorText() const { return _errorText; }

private:
    SNDFILE* _file = nullptr;
    SF_INFO _info{};
    std::string _errorText;
};

}  // namespace platform
