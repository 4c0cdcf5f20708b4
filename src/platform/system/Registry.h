#pragma once
#include <cstdint>
#include <string>

// The stand-in for the system registry: keys under two roots, each holding named values of a
// type. Key paths are written the Windows way ("Control Panel\Desktop") and compare without
// regard to letter case. Kept in "registry.ini" of the system store folder.
namespace platform {

enum class RegistryRoot { CurrentUser, LocalMachine };

struct RegistryValue {
    enum Type { String, Dword };
    Type type = String;
    std::string text;     // String
    uint32_t number = 0;  // Dword

    static RegistryValue OfString(const std::string& text) {
        RegistryValue v;
        v.text = text;
        return v;
    }
    static RegistryValue OfDword(uint32_t number) {
        RegistryValue v;
        v.type = Dword;
        v.number = number;
        return v;
    }
};

// The key exists (was created, or holds a built-in default value).
bool RegistryKeyExists(RegistryRoot root, const std::string& key);
// Creates the key when it is missing; false when the store cannot be written.
bool CreateRegistryKey(RegistryRoot root, const std::string& key);
// False when the key or the value is missing. A few values the program asks about have a
// built-in default when nobody stored them: the installed graphics runtime's "Version" reads as
// one the game accepts.
bool ReadRegistryValue(RegistryRoot root, const std::string& key, const std::string& name, RegistryValue& value);
// Creates the key as needed; false when the store cannot be written or the text holds a line break.
bool WriteRegistryValue(RegistryRoot root, const std::string& key, const std::string& name, const RegistryValue& value);
// False when the store exists but cannot be read.
bool IsRegistryReadable();
bool DeleteRegistryValue(RegistryRoot root, const std::string& key, const std::string& name);

}  // namespace platform
