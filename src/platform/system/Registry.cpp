/*
 * Keeps registry keys and values in registry.ini, in the system store folder. Each key is a
 * section named by its root prefix plus its backslash path. An "@" entry marks that the key
 * exists, and each value is text tagged "sz:" or "dword:". Every call loads the whole file, and
 * writes save it whole again. A built-in table answers for listed values that nobody has stored.
 */
#include "platform/system/Registry.h"

#include "platform/system/IniFile.h"
#include "platform/system/SystemStore.h"

#include <cstdlib>

namespace platform {

namespace {

// A section stands for a key, a marker entry for the key's existence; values are typed text.
const char* const kKeyMarker = "@";

std::string RegistryPath() { return GetSystemStoreFolder() + "/registry.ini"; }

std::string SectionName(RegistryRoot root, const std::string& key) {
    std::string path = key;
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return (root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER\\" : "HKEY_LOCAL_MACHINE\\") + path;
}

struct BuiltIn {
    RegistryRoot root;
    const char* key;
    const char* name;
    const char* text;
};

// Values the start-up reads that no one on this system writes.
const BuiltIn kBuiltIns[] = {
    {RegistryRoot::LocalMachine, "Software\\Microsoft\\DirectX", "Version", "4.09.00.0904"},
};

// A null name matches any built-in under the key; RegistryKeyExists asks this way.
const BuiltIn* FindBuiltIn(RegistryRoot root, const std::string& key, const std::string* name) {
    for (const BuiltIn& b : kBuiltIns) {
        if (b.root == root && EqualNoCase(SectionName(root, key), SectionName(root, b.key)) &&
            (name == nullptr || EqualNoCase(*name, b.name))) {
            return &b;
        }
    }
    return nullptr;
}

std::string Encode(const RegistryValue& value) {
    // A Dword 600 is stored as "dword:600", and the String "1" as "sz:1".
    return value.type == RegistryValue::Dword ? "dword:" + std::to_string(value.number) : "sz:" + value.text;
}

bool Decode(const std::string& stored, RegistryValue& value) {
    if (stored.compare(0, 3, "sz:") == 0) {
        value = RegistryValue::OfString(stored.substr(3));
        return true;
    }
    if (stored.compare(0, 6, "dword:") == 0) {
        char* end = nullptr;
        unsigned long number = std::strtoul(stored.c_str() + 6, &end, 10);
        // The digits must run to the end: "dword:" and "dword:12x" are rejected.
        if (end == stored.c_str() + 6 || *end != '\0') return false;
        value = RegistryValue::OfDword(static_cast<uint32_t>(number));
        return true;
    }
    return false;
}

}  // namespace

bool RegistryKeyExists(RegistryRoot root, const std::string& key) {
    IniFile file;
    std::string marker;
    // A stored marker or a built-in value under the key makes it exist.
    if (file.Load(RegistryPath()) && file.Get(SectionName(root, key), kKeyMarker, marker)) return true;
    return FindBuiltIn(root, key, nullptr) != nullptr;
}

bool CreateRegistryKey(RegistryRoot root, const std::string& key) {
    IniFile file;
    if (!file.Load(RegistryPath())) return false;
    std::string marker;
    // The key already exists, so nothing is written.
    if (file.Get(SectionName(root, key), kKeyMarker, marker)) return true;
    file.Set(SectionName(root, key), kKeyMarker, "");
    return file.Save(RegistryPath());
}

bool ReadRegistryValue(RegistryRoot root, const std::string& key, const std::string& name, RegistryValue& value) {
    IniFile file;
    std::string stored;
    // "@" is the marker and never a value. A stored value takes precedence over a built-in; if it
    // fails to decode, false is returned without consulting the table.
    if (name != kKeyMarker && file.Load(RegistryPath()) && file.Get(SectionName(root, key), name, stored)) {
        return Decode(stored, value);
    }
    if (const BuiltIn* builtIn = FindBuiltIn(root, key, &name)) {
        // Built-in values always come back as String values.
        value = RegistryValue::OfString(builtIn->text);
        return true;
    }
    return false;
}

bool WriteRegistryValue(
    RegistryRoot root, const std::string& key, const std::string& name, const RegistryValue& value) {
    if (name.empty() || name == kKeyMarker || !IsStorableText(name) || !IsStorableText(value.text) ||
        !IsStorableText(key) || name.find('=') != std::string::npos) {
        return false;
    }
    IniFile file;
    if (!file.Load(RegistryPath())) return false;
    const std::string section = SectionName(root, key);
    std::string marker;
    // The marker is added so that RegistryKeyExists sees the key afterwards.
    if (!file.Get(section, kKeyMarker, marker)) file.Set(section, kKeyMarker, "");
    file.Set(section, name, Encode(value));
    return file.Save(RegistryPath());
}

bool IsRegistryReadable() {
    IniFile file;
    // A missing file loads as empty, so only an unreadable existing file gives false.
    return file.Load(RegistryPath());
}

bool DeleteRegistryValue(RegistryRoot root, const std::string& key, const std::string& name) {
    IniFile file;
    if (!file.Load(RegistryPath())) return false;
    // A missing key or value changes nothing, but the file is still saved.
    file.Remove(SectionName(root, key), name);
    return file.Save(RegistryPath());
}

}  // namespace platform
