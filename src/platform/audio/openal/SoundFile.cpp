#include "platform/audio/openal/SoundFile.h"

#include "platform/files/Files.h"

namespace platform {

SoundFile::~SoundFile() { Close(); }

bool SoundFile::Open(const std::string& path) {
    Close();
    _info = SF_INFO{};
    // Data names files the Windows way; the file helper finds what they mean on this disk.
    _file = sf_open(ResolvePath(path).c_str(), SFM_READ, &_info);
    if (_file == nullptr) {
        // sf_strerror(NULL) holds the reason of the last failed open.
        _errorText = path + ": " + sf_strerror(nullptr);
        return false;
    }
    _errorText.clear();
    return true;
}

void SoundFile::Close() {
    if (_file != nullptr) {
        sf_close(_file);
        _file = nullptr;
    }
}

std::int64_t SoundFile::Read(float* out, std::int64_t frames) {
    if (_file == nullptr || frames <= 0) return 0;
    sf_count_t got = sf_readf_float(_file, out, frames);
    return got > 0 ? got : 0;
}

bool SoundFile::Seek(std::int64_t frame) {
    if (_file == nullptr) return false;
    if (sf_seek(_file, frame, SEEK_SET) < 0) {
        _errorText = sf_strerror(_file);
        return false;
    }
    return true;
}

std::vector<float> SoundFile::ReadAll() {
    std::vector<float> pcm;
    if (_file == nullptr || !Seek(0)) return pcm;
    // The frame count of some containers is only an estimate, so read until the decoder stops.
    const std::int64_t chunk = 16384;
    std::int64_t total = 0;
    for (;;) {
        pcm.resize(static_cast<size_t>((total + chunk) * _info.channels));
        std::int64_t got = Read(pcm.data() + total * _info.channels, chunk);
        total += got;
        if (got < chunk) break;
    }
    pcm.resize(static_cast<size_t>(total * _info.channels));
    return pcm;
}

}  // namespace platform
