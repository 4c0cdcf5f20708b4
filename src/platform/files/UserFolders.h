#pragma once
#include <string>

// The per-user folders the game keeps its files in, after the XDG base-directory rules: a variable
// that is unset, empty or not an absolute path is ignored and the default is used. Each result is
// an absolute path without a trailing slash (empty only when neither the variable nor a home
// folder helps).
namespace platform {

// The user's home folder: $HOME, or, where that is unset, empty or relative (a service, a cron
// job, `env -i`), the home folder the password database gives the user; empty without either.
std::string HomeFolder();

// Where the password database's home folder comes from; nullptr restores the real lookup.
// Tests use it to stand in for an account with or without a home folder.
using AccountHomeLookup = std::string (*)();
void SetAccountHomeLookup(AccountHomeLookup lookup);

// $XDG_DATA_HOME, else $HOME/.local/share.
std::string DataHomeFolder();

// $XDG_CONFIG_HOME, else $HOME/.config.
std::string ConfigHomeFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR from the environment or from
// $XDG_CONFIG_HOME/user-dirs.dirs ("$HOME/..." expanded), else $HOME/Documents.
std::string DocumentsFolder();

}  // namespace platform
