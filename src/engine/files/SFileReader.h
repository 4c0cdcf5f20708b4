#pragma once
#include <list>
#include <string>

// The lines of a text command file, handed out in turn and from the first again after the last.
// Lines that are empty or start with '-' (comments) are left out. The file is read whole at
// construction and closed at once.
class SFileReader {
public:
    explicit SFileReader(const std::string& fileName);
    virtual ~SFileReader() = default;
    SFileReader(const SFileReader&) = delete;
    SFileReader& operator=(const SFileReader&) = delete;

    // The line at the cursor; the cursor moves on, from the last line back to the first. A reader
    // without lines reports and gives an empty string.
    std::string PopLine();

protected:
    std::list<std::string> _list;

private:
    std::list<std::string>::const_iterator _cursor;
};
