/*
 * Streams Ogg packets into a file. The constructor opens the file and the stream. Callers feed
 * packets with Packet, write pages with WritePages, and finish with Close, which reports any write
 * error.
 */
#include "OggPageWriter.h"

#include <stdexcept>

namespace assetgen {

OggPageWriter::OggPageWriter(const std::string& path, int serialNumber)
    : _path(path), _file(std::fopen(path.c_str(), "wb")) {
    if (!_file) throw std::runtime_error("cannot write " + path);
    ogg_stream_init(&_stream, serialNumber);
}

OggPageWriter::~OggPageWriter() {
    ogg_stream_clear(&_stream);
    if (_file) std::fclose(_file);
}

void OggPageWriter::WritePages(bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&_stream, &page) : ogg_stream_pageout(&_stream, &page)) {
        std::fwrite(page.header, 1, size_t(page.header_len), _file);
        std::fwrite(page.body, 1, size_t(page.body_len), _file);
    }
}

// WritePages ignores fwrite's results, so the stream's error flag read here catches those
// failures. Setting _file to null first leaves the destructor nothing to close a second time.
void OggPageWriter::Close() {
    FILE* f = _file;
    _file = nullptr;
    const bool failed = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || failed) throw std::runtime_error("cannot finish " + _path);
}

}  // namespace assetgen
