/*
 * Reads a profile file into a list of sections, each holding its lines in order, and writes that
 * list back as text, so comments and blank lines return where they were. Load reads the whole file
 * and passes it to Parse; Text rebuilds the file and Save writes it in one replacement. Get, Set
 * and Remove find sections and keys by case-insensitive comparison. Slot 0 of _sections holds the
 * nameless lines before the first header and is never matched by name.
 */
#include "platform/system/IniFile.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/Files.h"

#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

// Only ASCII A to Z are folded; every other byte, UTF-8 bytes included, compares as it is.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only spaces and tabs are stripped; an all-blank string becomes empty.
std::string Trim(const std::string& s) {
    size_t begin = s.find_first_not_of(" \t");
    if (begin == std::string::npos) return std::string();
    size_t end = s.find_last_not_of(" \t");
    return s.substr(begin, end - begin + 1);
}

}  // namespace

bool EqualNoCase(const std::string& a, const std::string& b) {
    // Lengths differ, so the strings cannot match: "Key" and "key " are different names.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool IniFile::Load(const std::string& path) {
    _sections.clear();
    FILE* f = OpenFile(path, "rb");
    // A missing file succeeds with no sections at all (Set adds slot 0 later); any other open
    // failure returns false.
    if (f == nullptr) return errno == ENOENT;
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    bool ok = std::ferror(f) == 0;
    std::fclose(f);
    if (!ok) return false;
    Parse(text);
    return true;
}

void IniFile::Parse(const std::string& text) {
    _sections.clear();
    // This is slot 0, which collects lines before the first header.
    _sections.push_back(Section());
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // pos moves past the '\n', so text ending in '\n' yields no extra empty line: "a\n" gives
        // the single line "a".
        pos = end + 1;
        // CRLF lines lose their '\r', so Text writes them back with LF only.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string trimmed = Trim(line);
        // "  [ Main ] " opens the section "Main". A repeated header opens another section, and
        // FindSection only ever finds the first one.
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            Section section;
            section.name = Trim(trimmed.substr(1, trimmed.size() - 2));
            _sections.push_back(section);
            continue;
        }
        Line entry;
        size_t equals = line.find('=');
        // Blank lines, ';' comments, lines without '=' and lines with an empty key such as "=x"
        // are kept verbatim as text.
        if (trimmed.empty() || trimmed[0] == ';' || equals == std::string::npos ||
            Trim(line.substr(0, equals)).empty()) {
            entry.text = line;
        } else {
            entry.key = Trim(line.substr(0, equals));
            // The key is trimmed but the value keeps its spaces: "a = b" gives key "a" and value "
            // b", which Text writes as "a= b".
            entry.value = line.substr(equals + 1);
        }
        _sections.back().lines.push_back(entry);
    }
}

std::string IniFile::Text() const {
    std::string text;
    for (size_t i = 0; i < _sections.size(); ++i) {
        const Section& section = _sections[i];
        // Slot 0 has no header, so none is written for it.
        if (i > 0) text += "[" + section.name + "]\n";
        for (const Line& line : section.lines) {
            text += line.key.empty() ? line.text : line.key + "=" + line.value;
            text += "\n";
        }
    }
    return text;
}

bool IniFile::Save(const std::string& path) const {
    size_t slash = path.find_last_of('/');
    // Parent folders are created first; a slash at index 0 is the root and needs none.
    if (slash != std::string::npos && slash > 0 && !CreateDirectories(path.substr(0, slash))) return false;
    return WriteFileAtomically(path, Text());
}

IniFile::Section* IniFile::FindSection(const std::string& name) {
    // The search starts at 1 so that the nameless slot 0 never matches.
    for (size_t i = 1; i < _sections.size(); ++i) {
        if (EqualNoCase(_sections[i].name, name)) return &_sections[i];
    }
    return nullptr;
}

const IniFile::Section* IniFile::FindSection(const std::string& name) const {
    // The non-const search changes nothing, so the const overload reuses it.
    return const_cast<IniFile*>(this)->FindSection(name);
}

bool IniFile::Get(const std::string& section, const std::string& key, std::string& value) const {
    const Section* s = FindSection(section);
    if (s == nullptr) return false;
    for (const Line& line : s->lines) {
        // The first matching key wins; later duplicates are never read.
        if (!line.key.empty() && EqualNoCase(line.key, key)) {
            value = line.value;
            return true;
        }
    }
    return false;
}

void IniFile::Set(const std::string& section, const std::string& key, const std::string& value) {
    // Slot 0 must exist before any named section is added, or the new section would land in slot
    // 0, where FindSection never looks.
    if (_sections.empty()) _sections.push_back(Section());
    Section* s = FindSection(section);
    if (s == nullptr) {
        Section added;
        added.name = section;
        _sections.push_back(added);
        s = &_sections.back();
    }
    for (Line& line : s->lines) {
        if (!line.key.empty() && EqualNoCase(line.key, key)) {
            line.value = value;
            return;
        }
    }
    // After the section's last entry, before trailing blank lines.
    size_t at = s->lines.size();
    while (at > 0 && s->lines[at - 1].key.empty() && Trim(s->lines[at - 1].text).empty()) --at;
    Line entry;
    entry.key = key;
    entry.value = value;
    // With lines "a=1", "", "" the index is 1, so the new key follows "a=1" and the blanks still
    // separate it from the next header.
    s->lines.insert(s->lines.begin() + static_cast<long>(at), entry);
}

void IniFile::Remove(const std::string& section, const std::string& key) {
    Section* s = FindSection(section);
    if (s == nullptr) return;
    for (size_t i = 0; i < s->lines.size(); ++i) {
        if (!s->lines[i].key.empty() && EqualNoCase(s->lines[i].key, key)) {
            // Only the first match is removed; a later duplicate then becomes visible to Get.
            s->lines.erase(s->lines.begin() + static_cast<long>(i));
            return;
        }
    }
}

}  // namespace platform
