#pragma once
#include <string>
#include <vector>

namespace platform {

// XScreenSaver's settings of the user, ~/.xscreensaver: "name: value" lines, a value going on over
// the lines that end in a backslash. The value of "programs" lists the screensavers ("hacks"), one
// a line, each ended by the two characters "\n"; an entry may begin with "-" (left out of the
// random choice), a visual ("GL:") and a "label" before its command. "selected" is the index of
// the hack that runs while "mode" is "one". Every line that is not about our hack stays as it was,
// so whatever the user and XScreenSaver's own settings program wrote is kept.
class XScreenSaverSettings {
public:
    explicit XScreenSaverSettings(const std::string& text);

    // The index in "programs" of the first entry whose command starts one of these programs (a
    // path or a bare name: what counts is the file name); -1 when none does.
    int FindHack(const std::vector<std::string>& programNames) const;
    // Makes program the hack that runs: the entry found for it (or for another name it goes by)
    // stays as it is; without one, a line `"label"  program --root` is added at the end of the
    // list (the path quoted for the shell XScreenSaver runs it through when it needs quoting).
    // Then "mode: one" and "selected:" the entry's index. False, nothing changed, when the path or
    // the label holds a character the settings and the shell cannot both carry (a quote, a
    // backslash, a dollar, a backquote, a control character).
    bool SelectHack(const std::string& label, const std::string& program, const std::vector<std::string>& otherNames);
    std::string Text() const;

    // $HOME/.xscreensaver.
    static std::string UserFile();
    // XScreenSaver is installed: its program "xscreensaver" is an executable file on PATH.
    static bool IsInstalled();
    // SelectHack on the user's file (none yet: an empty one), written back atomically. False, with
    // the reason in error, when the file cannot be read or written, or is read-only (the file a
    // link names, for a link); it is left as it was then.
    static bool SelectInUserFile(const std::string& label, const std::string& program,
        const std::vector<std::string>& otherNames, std::string* error);

private:
    // The first and the last line of the "programs" value; first -1 without one.
    void FindPrograms(int* first, int* last) const;
    // The list's entries that count, in order (blank ones have no index).
    std::vector<std::string> Entries() const;
    // One more line at the end of the list, which is made when there is none.
    void AddEntry(const std::string& entry);
    // Puts "name:<tab>value" in place of the line of that name, or after the last line.
    void SetValue(const std::string& name, const std::string& value);

    std::vector<std::string> _lines;
};

}  // namespace platform
