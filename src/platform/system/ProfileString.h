#pragma once
#include <string>

// The system's profile files ("system.ini"), kept in the system store folder.
namespace platform {

// The stored value, or defaultValue when the file, the section or the key is missing.
std::string ReadProfileString(
    const std::string& fileName, const std::string& section, const std::string& key, const std::string& defaultValue);
// False when the file cannot be written or a text holds a line break (or the key an '=').
bool WriteProfileString(
    const std::string& fileName, const std::string& section, const std::string& key, const std::string& value);

}  // namespace platform
