/*
 * Reads settings.ini as eleven "name = value" lines in a fixed order, and copies some of the
 * values into the global store. ReadSettings reads each line through one LineReader, which splits
 * the line with utils::ReadNvp and checks its key; Bool::Parse or Int::Parse then converts the
 * text. The working folder changes right after "path" is read, so the order of the reads matters.
 * StoreSettings is a separate step.
 */
#include "app/Settings.h"

#include "app/ReadNvp.h"
#include "core/convert/Bool.h"
#include "core/convert/Int.h"
#include "core/storage/PermanentStorage.h"
#include "core/report/ReportError.h"
#include "core/convert/String.h"
#include "platform/files/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// One line: split, check the key and hand back the value text (the previous line's value when
// the split fails, as the splitter leaves it).
class LineReader {
public:
    explicit LineReader(FILE* f) : _f(f) {}

    // A failed split or a wrong key is reported but does not stop the reading. The returned value
    // is then whatever the split left, which can be the previous line's text. The reference stays
    // valid only until the next call, so each caller copies it at once.
    const std::string& Next(const char* key) {
        const std::string str = String::ReadLine(_f);
        if (!utils::ReadNvp(str, name, value))
            ReportError("Assertion failed", "utils::ReadNvp(str, name, value)", __FILE__, __LINE__);
        if (name != key) ReportError("Assertion failed", std::string("name == \"") + key + "\"", __FILE__, __LINE__);
        return value;
    }

private:
    FILE* _f;
    std::string name;
    std::string value;
};

}  // namespace

bool ReadSettings(const std::string& fileName, Settings& settings) {
    FILE* f = platform::OpenFile(fileName, "r");
    if (!f) return false;
    LineReader line(f);
    settings.path = line.Next("path");
    if (chdir(platform::ResolvePath(settings.path).c_str()) != 0) {
        // errno is saved first, because the report that follows may overwrite it before strerror
        // reads it.
        const int error = errno;
        ReportError("Assertion failed", "SetCurrentDirectory(value.c_str())", __FILE__, __LINE__);
        // The check's text alone does not say which folder or why; the game goes on where it is.
        char here[4096];
        REPORT_ERROR("settings.ini: the path \"" + settings.path + "\" cannot be entered (" + std::strerror(error) +
                     "); the game stays in " + (getcwd(here, sizeof here) ? here : "the folder it started in"));
    }
    settings.useAppData = Bool::Parse(line.Next("useAppData"));
    settings.recreateLog = Bool::Parse(line.Next("recreateLog"));
    settings.dev = Bool::Parse(line.Next("dev"));
    settings.useCompressedData = Bool::Parse(line.Next("useCompressedData"));
    settings.locale = line.Next("locale");
    settings.codepage = Int::Parse(line.Next("codepage"));
    settings.ignoreSpaces = Bool::Parse(line.Next("ignoreSpaces"));
    settings.screensaverLogo = Bool::Parse(line.Next("screensaverLogo"));
    settings.advertisement = Bool::Parse(line.Next("advertisement"));
    settings.adVisible = Bool::Parse(line.Next("adVisible"));
    // The file is closed only here; the early return above has no file to close, and nothing after
    // the eleventh line is read.
    ASSERT(fclose(f) == 0);
    return true;
}

void StoreSettings(const Settings& settings) {
    // Only "dev" is written under a plain name, and the others carry "temp:". The path,
    // useAppData, recreateLog and useCompressedData values are not written here.
    PermanentStorage::SetGlobalBool("dev", settings.dev);
    PermanentStorage::SetGlobalString("temp:locale", settings.locale);
    PermanentStorage::SetGlobalInt("temp:codepage", settings.codepage);
    PermanentStorage::SetGlobalBool("temp:ignoreSpaces", settings.ignoreSpaces);
    PermanentStorage::SetGlobalBool("temp:screensaverLogo", settings.screensaverLogo);
    PermanentStorage::SetGlobalBool("temp:advertisement", settings.advertisement);
    PermanentStorage::SetGlobalBool("temp:adVisible", settings.adVisible);
}
