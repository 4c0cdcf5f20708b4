#pragma once
// The element names the sample game's data uses, as a parser finds them (a name in a comment or
// a text is no element): for the checks that every name a layer registers is shown or used.
#include <set>
#include <string>

// Every element name of the XML files of a folder and the folders inside it, or of one file.
std::set<std::string> GameElementNames(const std::string& path);
