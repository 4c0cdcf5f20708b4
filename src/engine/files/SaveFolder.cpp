/*
 * Holds the one save-folder path that save file names start with.
 */
#include "engine/files/SaveFolder.h"

std::string saveFolder;
