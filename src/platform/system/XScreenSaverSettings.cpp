#include "platform/system/XScreenSaverSettings.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/Files.h"
#include "platform/files/UserFolders.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const char* const kBlanks = " \t";

std::string TrimmedLeft(const std::string& text) {
    const size_t start = text.find_first_not_of(kBlanks);
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string Trimmed(const std::string& text) {
    const std::string left = TrimmedLeft(text);
    return left.substr(0, left.find_last_not_of(kBlanks) + 1);
}

bool IsValueLine(const std::string& line, const std::string& name) {
    return TrimmedLeft(line).compare(0, name.size() + 1, name + ":") == 0;
}

bool GoesOn(const std::string& line) { return !line.empty() && line.back() == '\\'; }

std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// The program an entry of the list starts: after a "-", a visual ("GL:") and a "label", the first
// word of the command, or the text in quotes that begins it.
std::string ProgramOfEntry(const std::string& entry) {
    std::string rest = Trimmed(entry);
    if (!rest.empty() && rest[0] == '-') rest = TrimmedLeft(rest.substr(1));
    const size_t wordEnd = rest.find_first_of(kBlanks);
    const std::string word = rest.substr(0, wordEnd);
    if (!word.empty() && word.back() == ':' && word.find('"') == std::string::npos)
        rest = wordEnd == std::string::npos ? std::string() : TrimmedLeft(rest.substr(wordEnd));
    if (!rest.empty() && rest[0] == '"') {
        const size_t close = rest.find('"', 1);
        rest = close == std::string::npos ? std::string() : TrimmedLeft(rest.substr(close + 1));
    }
    if (!rest.empty() && rest[0] == '"') return FileName(rest.substr(1, rest.find('"', 1) - 1));
    return FileName(rest.substr(0, rest.find_first_of(kBlanks)));
}

// A path as the shell XScreenSaver runs an entry through reads it: bare when it holds only
// characters without a meaning there, else in double quotes. "" when no quoting keeps it whole
// across both the settings file's escapes and the shell's.
std::string ForTheShell(const std::string& path) {
    bool plain = true;
    for (const char c : path) {
        if (c == '"' || c == '\\' || c == '$' || c == '`' || static_cast<unsigned char>(c) < 0x20) return "";
        if (!std::isalnum(static_cast<unsigned char>(c)) && std::strchr("/._+-,=@%", c) == nullptr) plain = false;
    }
    return plain ? path : "\"" + path + "\"";
}

// The user made the file read-only: what a plain open for writing would refuse, or, for root, who
// may write anything, a file whose owner may not write it. A link counts as the file it names.
bool IsReadOnly(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return false;  // none yet: it is made
    return (info.st_mode & S_IWUSR) == 0 || access(path.c_str(), W_OK) != 0;
}

}  // namespace

XScreenSaverSettings::XScreenSaverSettings(const std::string& text) {
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line)) _lines.push_back(line);
}

void XScreenSaverSettings::FindPrograms(int* first, int* last) const {
    *first = *last = -1;
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (!IsValueLine(_lines[i], "programs")) continue;
        size_t end = i;
        while (end + 1 < _lines.size() && GoesOn(_lines[end])) ++end;
        *first = int(i);
        *last = int(end);
        return;
    }
}

std::vector<std::string> XScreenSaverSettings::Entries() const {
    int first = 0, last = 0;
    FindPrograms(&first, &last);
    std::vector<std::string> entries;
    if (first < 0) return entries;
    // The value as XScreenSaver reads it: the lines joined where they go on, cut at each "\n".
    std::string value;
    for (int i = first; i <= last; ++i) {
        std::string line = i == first ? _lines[i].substr(_lines[i].find(':') + 1) : _lines[i];
        if (GoesOn(line)) line.pop_back();
        value += line;
    }
    for (size_t start = 0; start <= value.size();) {
        size_t end = value.find("\\n", start);
        if (end == std::string::npos) end = value.size();
        const std::string entry = value.substr(start, end - start);
        start = end + 2;
        // XScreenSaver skips blank entries: they have no index.
        if (!Trimmed(entry).empty()) entries.push_back(entry);
    }
    return entries;
}

int XScreenSaverSettings::FindHack(const std::vector<std::string>& programNames) const {
    const std::vector<std::string> entries = Entries();
    for (size_t index = 0; index < entries.size(); ++index) {
        const std::string program = ProgramOfEntry(entries[index]);
        for (const std::string& name : programNames)
            if (!program.empty() && program == FileName(name)) return int(index);
    }
    return -1;
}

void XScreenSaverSettings::AddEntry(const std::string& entry) {
    int first = 0, last = 0;
    FindPrograms(&first, &last);
    const std::string line = "\t\t\t\t" + entry + "  \\n";
    if (first < 0) {
        if (!_lines.empty() && GoesOn(_lines.back())) _lines.emplace_back();
        _lines.push_back("programs:\t\t\t\t\t\t\t\t      \\");
        _lines.push_back(line + "\\");
        _lines.emplace_back();
        return;
    }
    // As XScreenSaver writes the list, its last line is an empty one that the entry before it goes
    // on into: the new entry goes before it, and goes on into it in turn.
    if (last > first && Trimmed(_lines[last]).empty()) {
        _lines.insert(_lines.begin() + last, line + "\\");
        return;
    }
    // Otherwise the last line ends the list: it goes on into the new entry, which ends it now.
    std::string& end = _lines[last];
    if (GoesOn(end)) {
        _lines.insert(_lines.begin() + last + 1, line);
        return;
    }
    const std::string text = end.substr(0, end.find_last_not_of(kBlanks) + 1);
    const bool ended = text.size() >= 2 && text.compare(text.size() - 2, 2, "\\n") == 0;
    end = text + (ended ? "\\" : "  \\n\\");
    _lines.insert(_lines.begin() + last + 1, line);
}

void XScreenSaverSettings::SetValue(const std::string& name, const std::string& value) {
    int first = 0, last = 0;
    FindPrograms(&first, &last);
    const std::string line = name + ":\t\t" + value;
    for (size_t i = 0; i < _lines.size(); ++i) {
        if (int(i) > first && int(i) <= last) continue;  // inside the list
        if (IsValueLine(_lines[i], name)) {
            _lines[i] = line;
            return;
        }
    }
    // A last line that goes on would take the new one into its value.
    if (!_lines.empty() && GoesOn(_lines.back())) _lines.emplace_back();
    _lines.push_back(line);
}

bool XScreenSaverSettings::SelectHack(
    const std::string& label, const std::string& program, const std::vector<std::string>& otherNames) {
    std::vector<std::string> names = otherNames;
    names.push_back(program);
    int index = FindHack(names);
    if (index < 0) {
        const std::string command = ForTheShell(program);
        if (command.empty() || label.find('"') != std::string::npos) return false;
        index = int(Entries().size());
        AddEntry("\"" + label + "\"  " + command + " --root");
    }
    SetValue("mode", "one");
    SetValue("selected", std::to_string(index));
    return true;
}

std::string XScreenSaverSettings::Text() const {
    std::string text;
    for (const std::string& line : _lines) text += line + "\n";
    return text;
}

std::string XScreenSaverSettings::UserFile() {
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.xscreensaver";
}

bool XScreenSaverSettings::IsInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::string program = (folder.empty() ? "." : folder) + "/xscreensaver";
        struct stat info;
        if (stat(program.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(program.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

bool XScreenSaverSettings::SelectInUserFile(const std::string& label, const std::string& program,
    const std::vector<std::string>& otherNames, std::string* error) {
    const std::string path = UserFile();
    if (path.empty()) {
        if (error) *error = "no home folder is known";
        return false;
    }
    // The atomic write replaces a file whatever its permissions: a read-only file stays as it is.
    if (IsReadOnly(path)) {
        if (error) *error = path + " is read-only: it is left as it is";
        return false;
    }
    // Read as every file of the game is: a named pipe at the name would hold the game at its quit
    // until another program wrote to it, so only a regular file is read.
    FILE* file = OpenFile(path, "rb");
    if (file == nullptr && errno != ENOENT) {
        if (error) *error = path + ": " + std::strerror(errno) + "; it is left as it is";
        return false;
    }
    std::string text;
    if (file != nullptr) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
        const bool whole = !std::ferror(file);
        std::fclose(file);
        if (!whole) {
            if (error) *error = path + " could not be read; it is left as it is";
            return false;
        }
    }
    XScreenSaverSettings settings(text);
    if (!settings.SelectHack(label, program, otherNames)) {
        if (error) *error = "the program's path \"" + program + "\" cannot be written into the settings";
        return false;
    }
    return WriteFileAtomically(path, settings.Text(), error);
}

}  // namespace platform
