#pragma once
#include <string>
#include <vector>

// The small steps of the program's start and end that only the entry point uses.

// The user's application-data and documents folders (not created); a failure is reported and
// gives an empty text.
std::string GetAppDataFolder();
std::string GetMyDocumentsFolder();

// Creates every folder named by the text before each separator of path (either slash), so a
// path ending in one is created whole. Failures (already there) are ignored.
void CreateDirectories(const std::string& path);

// The folder of Storage.xml and log.htm inside the application-data folder; every locale but
// "English" gets its own, so players of two languages keep apart progress. Ends with '/'.
std::string SaveFolderInAppData(const std::string& appDataFolder, const std::string& locale);

// Why the game cannot write its files into folder ("" meaning the working folder), or "" when
// it can: the reason names the folder as the system resolves it.
std::string SaveFolderProblem(const std::string& folder);

// The first run's storage: the template is copied to target only when target does not exist
// yet, so a player's progress is never overwritten. Failures are silent.
void CopyStorageTemplate(const std::string& templatePath, const std::string& target);

// Screensaver mode: the first argument after the program's name is exactly "-screensaver" or
// "/screensaver".
bool IsScreensaverCommandLine(const std::vector<std::string>& arguments);

// The installed graphics runtime is recent enough: its "Version" text ("major.minor.rest") is
// at least 4.08. Any failure to read it counts as too old.
bool IsDirectXVersionSufficient();
bool IsDirectXVersionTextSufficient(const std::string& version);

// The archiver call that packs the log, the play logs ("*.csv") and the storage of saveFolder
// into zipPath: each named, and only those that are regular files (no folder, named pipe, device
// or link).
std::vector<std::string> ZipLogCommand(const std::string& zipPath, const std::string& saveFolder);
// The documents folder's "Corvala Dovra Tessaly/log.zip": the folder is made (its parent must
// exist), an old archive deleted, and the archiver started without waiting for it. Nothing is
// packed unless the log is a regular file the game wrote (Log::IsWritten).
void ZipLog();
// Where ZipLog puts the archive.
std::string ZipLogPath();
