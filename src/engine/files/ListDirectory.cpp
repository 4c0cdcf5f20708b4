#include "engine/files/ListDirectory.h"

#include "core/report/ReportError.h"
#include "platform/files/Files.h"

FileAttributesCondition::FileAttributesCondition(uint32_t andMask, uint32_t eqMask) : _and(andMask), _eq(eqMask) {
    // Written out because "and" cannot name a C++ parameter; the text is the check's usual one.
    if ((eqMask & ~andMask) != 0) ReportError("Assertion failed", "(eq & ~and) == 0", __FILE__, __LINE__);
}

FileAttributesCondition FileAttributesCondition::ExcludeDirectories() const {
    ASSERT((_and & FILE_ATTRIBUTE_DIRECTORY) == 0);
    return FileAttributesCondition(_and | FILE_ATTRIBUTE_DIRECTORY, _eq & ~FILE_ATTRIBUTE_DIRECTORY);
}

FileAttributesCondition FileAttributesCondition::ExcludeHidden() const {
    ASSERT((_and & FILE_ATTRIBUTE_HIDDEN) == 0);
    return FileAttributesCondition(_and | FILE_ATTRIBUTE_HIDDEN, _eq & ~FILE_ATTRIBUTE_HIDDEN);
}

std::vector<std::string> ListDirectory(const std::string& pattern, const FileAttributesCondition& condition) {
    static_assert(FILE_ATTRIBUTE_DIRECTORY == platform::DirectoryEntry::ATTRIBUTE_DIRECTORY, "same bit values");
    static_assert(FILE_ATTRIBUTE_HIDDEN == platform::DirectoryEntry::ATTRIBUTE_HIDDEN, "same bit values");
    std::vector<std::string> names;
    std::vector<platform::DirectoryEntry> entries;
    if (platform::ListDirectory(pattern, entries) == platform::ListResult::FolderMissing) {
        // A pattern that matches nothing is an ordinary empty answer; a folder that is not there is not.
        ReportError("Assertion failed", "GetLastError() == ERROR_FILE_NOT_FOUND", __FILE__, __LINE__);
        return names;
    }
    for (const platform::DirectoryEntry& entry : entries)
        if (condition.Passes(entry.attributes)) names.push_back(entry.name);
    return names;
}
