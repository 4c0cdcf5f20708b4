#pragma once
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// The one door to the file system. Data and scripts name files the Windows way: backslashes and
// names whose letter case need not match the disk. Every open, existence check and listing goes
// through ResolvePath, so the whole game agrees on which file a name means.
namespace platform {

// Backslashes become slashes; then each path component that does not exist as written is looked
// up case-insensitively (ASCII letters) in its folder. Components that match nothing are kept as
// written, so a path for a file about to be created keeps its new name in a resolved folder.
std::string ResolvePath(const std::string& path);

// errno of an open refused because the path is no regular file (a named pipe, a device, a socket).
// There is no errno of its own for it; EINVAL (what the call cannot take) is the nearest, and
// nothing else an open of a path answers with it.
constexpr int kNotRegularFile = EINVAL;

// fopen on the resolved path, for a regular file only: a folder is refused whatever the mode
// (stdio on Windows cannot open one either; errno EISDIR), and so is anything else that is no
// regular file (errno kNotRegularFile), before a byte is read or written: a named pipe would
// hold the game until another program wrote to it. Answers nullptr on failure with errno set.
FILE* OpenFile(const std::string& path, const char* mode);

// OpenFile for a file the game keeps in a folder of its own (the save folder): a symbolic link
// at the path is refused (errno ELOOP) and never followed, so what is opened is the entry in that
// folder, and a link that leads nowhere makes no file where it points. Otherwise as OpenFile.
FILE* OpenFileNoFollow(const std::string& path, const char* mode);

// What the resolved path itself is, a symbolic link not followed. Nothing is opened.
enum class EntryKind { Missing, RegularFile, Folder, Link, Other };
EntryKind KindOfEntry(const std::string& path);

// Renames the entry at from (a symbolic link is renamed itself) to the name to, which must be
// free: an entry of any kind already there is never replaced (false, errno EEXIST).
bool RenameToFreeName(const std::string& from, const std::string& to);

// True when the resolved path is a regular file that can be opened for reading.
bool IsReadableFile(const std::string& path);

// True when the resolved path is an existing folder.
bool IsDirectory(const std::string& path);

// Creates the folder and any missing parents (resolved as above); true when it exists afterwards.
bool CreateDirectories(const std::string& path);

// Removes the file at the resolved path; true when it is gone afterwards.
bool RemoveFile(const std::string& path);

// One entry of a folder listing. The attribute word uses the Windows bit values the game's
// listing filters are written with; a name starting with a dot counts as hidden.
struct DirectoryEntry {
    static constexpr uint32_t ATTRIBUTE_HIDDEN = 0x2;
    static constexpr uint32_t ATTRIBUTE_DIRECTORY = 0x10;
    static constexpr uint32_t ATTRIBUTE_ARCHIVE = 0x20;

    std::string name;
    uint32_t attributes = 0;
};

enum class ListResult {
    Listed,         // the folder exists; entries may still be empty when nothing matched
    FolderMissing,  // the folder part of the pattern does not exist or cannot be read
};

// Lists the entries of a folder whose names match a Windows wildcard pattern ("folder\*.png",
// "dir/*"): '*' any run, '?' one character, case-insensitive, "*.*" everything. Like a Windows
// search, "." and ".." are listed as folders when the pattern matches them. Entries come sorted
// case-insensitively, the order a Windows file system hands them out.
ListResult ListDirectory(const std::string& pattern, std::vector<DirectoryEntry>& entries);

// Windows wildcard match of a bare name, case-insensitive.
bool MatchWildcard(const std::string& pattern, const std::string& name);

}  // namespace platform
