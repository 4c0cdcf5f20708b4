#include "app/StartupSteps.h"

#include "core/report/ReportError.h"
#include "engine/files/Log.h"
#include "engine/files/SaveFolder.h"
#include "platform/files/Files.h"
#include "platform/files/UserFolders.h"
#include "platform/system/Process.h"
#include "platform/system/Registry.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder that cannot be found is reported as the failed check "result" and gives an empty text.
std::string CheckedFolder(const std::string& result, int line) {
    if (result.empty()) ReportError("Assertion failed", "result", __FILE__, line);
    return result;
}

}  // namespace

std::string GetAppDataFolder() { return CheckedFolder(platform::DataHomeFolder(), __LINE__); }

std::string GetMyDocumentsFolder() { return CheckedFolder(platform::DocumentsFolder(), __LINE__); }

void CreateDirectories(const std::string& path) {
    for (size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '/' && path[i] != '\\') continue;
        const std::string folder = path.substr(0, i);
        if (!folder.empty()) mkdir(platform::ResolvePath(folder).c_str(), 0755);
    }
}

std::string SaveFolderInAppData(const std::string& appDataFolder, const std::string& locale) {
    std::string folder = appDataFolder + "/Quillon Entertainment/Corvala Dovra Final";
    if (locale != "English") folder += " - " + locale;
    return folder + "/";
}

std::string SaveFolderProblem(const std::string& folder) {
    const std::string resolved = platform::ResolvePath(folder.empty() ? "." : folder);
    // access() asks the file system itself, so a folder on a read-only mount counts as unwritable.
    if (access(resolved.c_str(), W_OK | X_OK) == 0) return std::string();
    const int error = errno;
    char full[4096];
    const std::string shown = resolved[0] == '/' || !realpath(resolved.c_str(), full) ? resolved : full;
    return shown + ": " + std::strerror(error);
}

void CopyStorageTemplate(const std::string& templatePath, const std::string& target) {
    FILE* source = platform::OpenFile(templatePath, "rb");
    if (!source) return;
    // O_EXCL: the copy fails when the target exists, whoever made it in between.
    const int fd = open(platform::ResolvePath(target).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) {
        char buffer[8192];
        size_t n;
        bool ok = true;
        while (ok && (n = std::fread(buffer, 1, sizeof buffer, source)) > 0) {
            ok = write(fd, buffer, n) == static_cast<ssize_t>(n);
        }
        close(fd);
        // A half-written copy would be taken for a damaged storage file; leave none.
        if (!ok || std::ferror(source)) unlink(platform::ResolvePath(target).c_str());
    }
    std::fclose(source);
}

bool IsScreensaverCommandLine(const std::vector<std::string>& arguments) {
    return arguments.size() >= 2 && (arguments[1] == "-screensaver" || arguments[1] == "/screensaver");
}

namespace {

// Decimal digits only, not empty, and not beyond 65536 while the digits add up.
bool ParseVersionPart(const std::string& text, long& value) {
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        if (value > 65536) return false;
    }
    return true;
}

}  // namespace

bool IsDirectXVersionTextSufficient(const std::string& version) {
    const size_t firstDot = version.find('.');
    if (firstDot == std::string::npos) return false;
    const size_t secondDot = version.find('.', firstDot + 1);
    if (secondDot == std::string::npos) return false;
    long major = 0, minor = 0;
    if (!ParseVersionPart(version.substr(0, firstDot), major)) return false;
    if (!ParseVersionPart(version.substr(firstDot + 1, secondDot - firstDot - 1), minor)) return false;
    return major * 65536 + minor >= 4 * 65536 + 8;
}

bool IsDirectXVersionSufficient() {
    platform::RegistryValue value;
    if (!platform::ReadRegistryValue(
            platform::RegistryRoot::LocalMachine, "SOFTWARE\\Microsoft\\DirectX", "Version", value))
        return false;
    if (value.type != platform::RegistryValue::String) return false;
    return IsDirectXVersionTextSufficient(value.text);
}

std::vector<std::string> ZipLogCommand(const std::string& zipPath, const std::string& folder) {
    // The files are named one by one, and only regular files: a pattern would have the archiver
    // open whatever stands at a matching name (a named pipe held it for ever, deaf to SIGTERM; a
    // folder was packed whole), and so would a link. "-spd" takes a name as it is, a "*" in it
    // too, and "--" keeps a name that begins with "-" or "@" from being read as a switch or a
    // list file.
    std::vector<std::string> command = {"7za", "a", "-tzip", "-spd", "--", zipPath};
    const auto addRegular = [&command](const std::string& path) {
        if (platform::KindOfEntry(path) == platform::EntryKind::RegularFile) command.push_back(path);
    };
    std::vector<platform::DirectoryEntry> entries;
    platform::ListDirectory(folder + "*.csv", entries);
    const std::string ending = ".csv";
    for (const platform::DirectoryEntry& entry : entries) {
        const std::string& name = entry.name;
        // The play logs the game writes end in ".csv" as written (the listing ignores the case).
        if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
            addRegular(folder + name);
    }
    addRegular(folder + "log.htm");
    addRegular(folder + "Storage.xml");
    return command;
}

std::string ZipLogPath() { return GetMyDocumentsFolder() + "/Corvala Dovra Tessaly/log.zip"; }

void ZipLog() {
    const std::string folder = GetMyDocumentsFolder() + "/Corvala Dovra Tessaly";
    mkdir(platform::ResolvePath(folder).c_str(), 0755);
    const std::string zip = folder + "/log.zip";
    platform::RemoveFile(zip);
    // The archiver opens whatever stands at the log's name: a named pipe would hold it for ever
    // (and the archive with it), a folder would have it pack all that the folder holds. Only a
    // log the game wrote is packed; without one nothing is.
    if (!Log::IsWritten() || platform::KindOfEntry(Log::FileName()) != platform::EntryKind::RegularFile) return;
    // Started without a shell and not waited for: shutdown goes on while it packs.
    platform::SpawnProcess(ZipLogCommand(zip, saveFolder), 0);
}
