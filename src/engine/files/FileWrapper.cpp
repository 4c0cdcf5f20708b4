#include "engine/files/FileWrapper.h"

#include "core/report/AssertionFailedException.h"
#include "core/convert/Int.h"
#include "core/report/ReportError.h"
#include "platform/files/Files.h"

namespace {

// The messages are kept in code page 1251, byte for byte, like the program's other Russian texts.
const char* const CANNOT_OPEN =
    "\xCD\xE5 \xF3\xE4\xE0\xEB\xEE\xF1\xFC \xEE\xF2\xEA\xF0\xFB\xF2\xFC \xF4\xE0\xE9\xEB ";  // "Не удалось открыть файл "
const char* const IN_MODE = " \xE2 \xF0\xE5\xE6\xE8\xEC\xE5 ";                               // " в режиме "
const char* const WANTED_TO_READ =
    "\xD5\xEE\xF2\xE5\xEB\xE8 \xEF\xF0\xEE\xF7\xE8\xF2\xE0\xF2\xFC ";  // "Хотели прочитать "
const char* const WANTED_TO_WRITE = "\xD5\xEE\xF2\xE5\xEB\xE8 \xE7\xE0\xEF\xE8\xF1\xE0\xF2\xFC ";  // "Хотели записать "
const char* const MANAGED = ", \xF3\xE4\xE0\xEB\xEE\xF1\xFC ";  // ", удалось "

std::string Count(size_t value) { return std::to_string(value); }

}  // namespace

FileWrapper::FileWrapper(const std::string& fileName, const std::string& mode) {
    // A zero byte inside either string would silently cut the name or the mode short.
    const bool plainName = CHECK(fileName.c_str() == fileName);
    const bool plainMode = CHECK(mode.c_str() == mode);
    if (plainName && plainMode) _file = platform::OpenFile(fileName, mode.c_str());
    if (!_file) REPORT_ERROR(std::string(CANNOT_OPEN) + fileName + IN_MODE + mode);
}

FileWrapper::~FileWrapper() {
    if (!_file) return;
    // A close can fail (the last buffered bytes do not fit on the disk). Inside a catch scope the
    // report throws, and an exception leaving a destructor ends the program; the report is
    // logged either way, so the throw stops here.
    try {
        ASSERT(fclose(_file) == 0);
    } catch (AssertionFailedException&) {
    }
}

void FileWrapper::Seek(long offset, int origin) {
    if (!CHECK(_file != NULL)) return;
    ASSERT(fseek(_file, offset, origin) == 0);
}

long FileWrapper::Tell() {
    if (!CHECK(_file != NULL)) return -1;
    long answer = ftell(_file);
    ASSERT(answer >= 0);
    return answer;
}

size_t FileWrapper::Read(std::vector<char>& buffer) { return Read(buffer.data(), buffer.size()); }

size_t FileWrapper::Read(void* data, size_t size) {
    if (!CHECK(_file != NULL)) return 0;
    size_t got = size == 0 ? 0 : fread(data, 1, size, _file);
    if (got != size) REPORT_ERROR(std::string(WANTED_TO_READ) + Count(size) + MANAGED + Count(got));
    return got;
}

size_t FileWrapper::Write(const char* begin, const char* end) {
    if (!CHECK(_file != NULL) || end < begin) return 0;
    size_t wanted = static_cast<size_t>(end - begin);
    size_t written = wanted == 0 ? 0 : fwrite(begin, 1, wanted, _file);
    if (written != wanted) REPORT_ERROR(std::string(WANTED_TO_WRITE) + Count(wanted) + MANAGED + Count(written));
    return written;
}
