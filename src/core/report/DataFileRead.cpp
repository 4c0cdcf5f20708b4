/*
 * Reads a data file whole into the caller's string, first turning away three cases: an empty name
 * that was already refused, a path that is not a regular file, and a file over the byte bound. The
 * size comes from seeking to the end, so an oversized file is refused before any byte is read.
 */
#include "core/report/DataFileRead.h"

#include "core/report/ReportError.h"
#include "platform/files/Files.h"

#include <cerrno>
#include <cstdio>

bool ReportNotRegularFile(const std::string& fileName, int error) {
    if (error != platform::kNotRegularFile) return false;
    REPORT_ERROR(
        "The file " + fileName + " is not a regular file (a named pipe, a device or a socket); it is not read");
    return true;
}

DataFileRead ReadDataFile(const std::string& fileName, std::string& bytes, size_t maxBytes) {
    bytes.clear();
    // A name a check refused, and reported, is no file to open.
    if (fileName.empty()) return DataFileRead::Refused;
    FILE* file = platform::OpenFile(fileName, "rb");
    if (file == nullptr)
        return ReportNotRegularFile(fileName, errno) ? DataFileRead::Refused : DataFileRead::CannotOpen;
    // Stays -1 when the seek or ftell fails; that, or a failed rewind, gives CannotOpen.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return DataFileRead::CannotOpen;
    }
    if (static_cast<unsigned long>(size) > maxBytes) {
        std::fclose(file);
        REPORT_ERROR("The file " + fileName + " holds " + std::to_string(size) + " bytes, more than the " +
                     std::to_string(maxBytes) + " a data file may hold; it is not read");
        return DataFileRead::Refused;
    }
    bytes.resize(static_cast<size_t>(size));
    // A read shorter than the measured size keeps only the bytes got and still returns Read.
    const size_t got = size > 0 ? std::fread(&bytes[0], 1, bytes.size(), file) : 0;
    std::fclose(file);
    bytes.resize(got);
    return DataFileRead::Read;
}
