/*
 * Defines the global save-folder string, which starts out empty.
 */
#include "engine/SaveFolder.h"

std::string saveFolder;
