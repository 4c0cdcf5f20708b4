#pragma once
#include <cstddef>
#include <string>

// The most bytes a data file of the game may hold: a screen, a template, a level, a script, a
// text table, a dialog, a shop, a command file. The sample game's largest take some tens of
// kilobytes; a file far beyond (a download's runaway, a gigabyte) would hold the start while it
// is read, and take memory many times its size as it is parsed.
constexpr size_t kMaxDataFileBytes = 8u << 20;

enum class DataFileRead {
    Read,        // the whole file is in the bytes
    CannotOpen,  // missing or unreadable: errno says why, the caller reports it in its own words
    Refused,     // no regular file (a named pipe, a device), or longer than the bound: reported
};

// Reads a data file whole, if it is a regular file of at most maxBytes. A file that is not
// regular is refused before a byte is read (a named pipe would hold the game), and one longer
// than the bound before it is read; both are reported with the file's name, and give no bytes.
// An empty name (one a folder check refused, reported there) opens nothing and says nothing more.
DataFileRead ReadDataFile(const std::string& fileName, std::string& bytes, size_t maxBytes = kMaxDataFileBytes);

// The report of an open the file layer refused because the path is no regular file, when errno
// says so (after an open that failed); true when it reported.
bool ReportNotRegularFile(const std::string& fileName, int error);
