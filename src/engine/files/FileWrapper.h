#pragma once
#include "core/object/Interface.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// A stdio stream owned from construction to destruction; the file access of every loader.
// Failures are reported (never thrown by the wrapper itself) and the caller goes on, so a wrapper
// whose open failed simply has no stream. It holds no file name: read and write messages name
// byte counts only.
//
// A whole file is read as: FileWrapper f(name, "rb"); f.Seek(0, SEEK_END); long size = f.Tell();
// f.Seek(0, SEEK_SET); f.Read(buffer of size bytes).
class FileWrapper : public Interface {
public:
    // Opens the file in the stdio mode ("rb", "w", ...); a failed open is reported as
    // "Не удалось открыть файл <name> в режиме <mode>" (code page 1251).
    FileWrapper(const std::string& fileName, const std::string& mode);
    ~FileWrapper() override;
    FileWrapper(const FileWrapper&) = delete;
    FileWrapper& operator=(const FileWrapper&) = delete;

    bool IsOpen() const { return _file != nullptr; }

    // origin is SEEK_SET, SEEK_CUR or SEEK_END.
    void Seek(long offset, int origin);
    long Tell();
    // Fills the whole buffer in one read; a short read is reported ("Хотели прочитать N, удалось M")
    // and the count actually read is returned.
    size_t Read(std::vector<char>& buffer);
    size_t Read(void* data, size_t size);
    // Writes the range in one write; a short write is reported ("Хотели записать N, удалось M").
    size_t Write(const char* begin, const char* end);
    size_t Write(const std::string& bytes) { return Write(bytes.data(), bytes.data() + bytes.size()); }

private:
    FILE* _file = nullptr;
};
