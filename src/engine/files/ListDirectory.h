#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The Windows attribute bits the listing filters are written with.
constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x2;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;

// Passes a directory entry when (attributes AND _and) equals _eq.
class FileAttributesCondition {
public:
    FileAttributesCondition(uint32_t andMask, uint32_t eqMask);

    // A copy that also refuses folders.
    FileAttributesCondition ExcludeDirectories() const;
    // A copy that also refuses hidden entries (names starting with a dot).
    FileAttributesCondition ExcludeHidden() const;

    bool Passes(uint32_t attributes) const { return (attributes & _and) == _eq; }

private:
    uint32_t _and;
    uint32_t _eq;
};

// The bare names of the entries that match the wildcard pattern ("folder/*", "data\*.xml") and
// pass the condition, sorted case-insensitively. A folder that does not exist is reported and
// gives an empty list; a pattern that matches nothing gives an empty list silently.
std::vector<std::string> ListDirectory(const std::string& pattern, const FileAttributesCondition& condition);
