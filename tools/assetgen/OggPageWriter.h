#pragma once
#include <ogg/ogg.h>

#include <cstdio>
#include <string>

namespace assetgen {

// Packs packets of one logical stream into Ogg pages and writes them to a file. The stream's
// serial number is fixed by the caller, so the file is the same every run.
class OggPageWriter {
public:
    OggPageWriter(const std::string& path, int serialNumber);
    ~OggPageWriter();
    OggPageWriter(const OggPageWriter&) = delete;
    OggPageWriter& operator=(const OggPageWriter&) = delete;

    void Packet(ogg_packet& packet) { ogg_stream_packetin(&_stream, &packet); }
    // Writes the pages that are full, or with flush every packet queued so far.
    void WritePages(bool flush);
    void Close();  // throws when the file could not be written completely

private:
    std::string _path;
    FILE* _file;
    ogg_stream_state _stream;
};

}  // namespace assetgen
