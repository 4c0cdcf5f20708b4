/*
 * Reads and writes single keys of a profile file kept in the system store folder, through IniFile.
 * Each call loads the whole file, and a write saves it whole again.
 */
#include "platform/system/ProfileString.h"

#include "platform/system/IniFile.h"
#include "platform/system/SystemStore.h"

namespace platform {

std::string ReadProfileString(
    const std::string& fileName, const std::string& section, const std::string& key, const std::string& defaultValue) {
    IniFile file;
    std::string value;
    // A missing file loads as empty, so Get fails and the default comes back.
    if (file.Load(SystemProfilePath(fileName)) && file.Get(section, key, value)) return value;
    return defaultValue;
}

bool WriteProfileString(
    const std::string& fileName, const std::string& section, const std::string& key, const std::string& value) {
    // The parser splits at the first '=', so an '=' in the key would read back as a different key.
    if (key.empty() || key.find('=') != std::string::npos || !IsStorableText(key) || !IsStorableText(section) ||
        !IsStorableText(value) || section.find_first_of("[]") != std::string::npos) {
        return false;
    }
    const std::string path = SystemProfilePath(fileName);
    IniFile file;
    // An existing file that cannot be read is left alone rather than overwritten with only this
    // key.
    if (!file.Load(path)) return false;
    file.Set(section, key, value);
    return file.Save(path);
}

}  // namespace platform
