#pragma once
#include <cstddef>
#include <string>

// The file failures of the XML reader and writer, in the words the log has always used for them
// (Russian, stored in code page 1251 like the program's other own messages).
namespace XmlFileReports {

// "Не удалось открыть файл <name> в режиме <mode>"
void CannotOpen(const std::string& fileName, const std::string& mode);
// "Хотели прочитать <wanted>, удалось <got>"
void ShortRead(size_t wanted, size_t got);
// "Хотели записать <wanted>, удалось <written>"
void ShortWrite(size_t wanted, size_t written);

}  // namespace XmlFileReports
