#pragma once
#include <string>
#include <vector>

namespace platform {

// A Windows-style profile file: "[section]" lines and "key=value" lines below them. Section and
// key names compare without regard to ASCII letter case, as the system's own profile functions
// do; the text of values is kept exactly. Lines that are neither (comments, blanks) are kept on
// a rewrite, so a hand-edited file survives the program's changes.
class IniFile {
public:
    // A missing file loads as an empty one; false only when the file exists and cannot be read.
    bool Load(const std::string& path);
    // Replaces the file as a whole (never half-written); false when that fails.
    bool Save(const std::string& path) const;

    bool Get(const std::string& section, const std::string& key, std::string& value) const;
    // Changes the value in place, or adds the key at the end of its section (the section at the
    // end of the file).
    void Set(const std::string& section, const std::string& key, const std::string& value);
    void Remove(const std::string& section, const std::string& key);

    std::string Text() const;
    void Parse(const std::string& text);

private:
    struct Line {
        std::string text;  // the line as written, for lines that are not entries
        std::string key;   // empty for lines that are not entries
        std::string value;
    };
    struct Section {
        std::string name;  // empty for the lines before the first section
        std::vector<Line> lines;
    };
    Section* FindSection(const std::string& name);
    const Section* FindSection(const std::string& name) const;

    std::vector<Section> _sections;
};

bool EqualNoCase(const std::string& a, const std::string& b);

}  // namespace platform
