/*
 * Collects element names with TinyXML from one file or from every .xml file under a folder. A file
 * that fails to load adds nothing, and an unreadable path yields an empty set rather than
 * throwing.
 */
#include "support/GameElementNames.h"

#include <tinyxml.h>

#include <filesystem>

namespace {

// Walks each sibling, then its children, depth first.
void Collect(const TiXmlElement* element, std::set<std::string>& names) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        names.insert(element->Value());
        Collect(element->FirstChildElement(), names);
    }
}

void CollectFile(const std::string& path, std::set<std::string>& names) {
    TiXmlDocument document;
    if (document.LoadFile(path.c_str())) Collect(document.RootElement(), names);
}

}  // namespace

std::set<std::string> GameElementNames(const std::string& path) {
    namespace fs = std::filesystem;
    std::set<std::string> names;
    std::error_code error;
    if (fs::is_regular_file(path, error)) {
        CollectFile(path, names);
        return names;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path, error))
        if (entry.is_regular_file() && entry.path().extension() == ".xml") CollectFile(entry.path().string(), names);
    return names;
}
