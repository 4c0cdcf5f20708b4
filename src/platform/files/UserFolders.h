#pragma once
#include <string>

// The per-user folders the game keeps its files in, after the XDG base-directory rules: a variable
// that is unset, empty or not an absolute path is ignored and the default is used. Each result is
// an absolute path without a trailing slash (empty only when neither the variable nor HOME helps).
namespace platform {

// $XDG_DATA_HOME, else $HOME/.local/share.
std::string DataHomeFolder();

// $XDG_CONFIG_HOME, else $HOME/.config.
std::string ConfigHomeFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR from the environment or from
// $XDG_CONFIG_HOME/user-dirs.dirs ("$HOME/..." expanded), else $HOME/Documents.
std::string DocumentsFolder();

}  // namespace platform
