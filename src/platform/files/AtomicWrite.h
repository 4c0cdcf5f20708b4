#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Replaces the file at path with the given bytes so that a reader sees either the old file or
// the whole new one, never a half-written or empty one: the bytes go to a temporary file in the
// same folder, are flushed and synced, and the temporary file is renamed over the target. When
// the path is a symbolic link, the target is the file it names (the link stays as it is), unless
// the caller asks for the link to be replaced: then the new file takes the link's place and the
// file it named is left as it was (a file that must never be written outside its folder).
// On any failure the target is left as it was, the temporary file is removed, false is returned
// and error (when given) says what failed. written (when given) is left alone when the temporary
// file could not be made, and otherwise receives how many bytes reached it. A successful write
// also removes the temporary files that earlier, interrupted writes of the same target left.
enum class AtLink { Follow, Replace };

bool WriteFileAtomically(const std::string& path, const char* data, size_t size, std::string* error = nullptr,
    size_t* written = nullptr, AtLink atLink = AtLink::Follow);
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr,
    size_t* written = nullptr, AtLink atLink = AtLink::Follow);

// Tests stand in for a slow disk (a network home, a slow stick): every write then waits this long
// before its sync, as a sync waits for such a device. 0 (the default): no wait.
void SetWriteDelayForTests(double seconds);

}  // namespace platform
