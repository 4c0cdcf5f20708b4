#pragma once
#include "core/object/Interface.h"

#include <set>
#include <string>

// Records, in developer mode, every string identifier the game asks for, so the unused entries
// of the text tables can be found. The list grows across runs: the file is read at creation and
// written back at shutdown.
class UsedStrings : public Interface {
public:
    explicit UsedStrings(const std::string& fileName);

    void Use(const std::string& id);
    void Save();

private:
    std::set<std::string> _ids;
    std::string _fileName;
};
