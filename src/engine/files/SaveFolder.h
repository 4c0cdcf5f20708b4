#pragma once
#include <string>

// The folder of Storage.xml, log.htm and the play logs, fixed once at start-up. Empty means the
// working directory; otherwise it ends with a path separator, so a file name is simply appended.
extern std::string saveFolder;
