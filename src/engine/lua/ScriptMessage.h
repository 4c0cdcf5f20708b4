#pragma once
#include "core/Message.h"

#include <cstdint>
#include <string>

// The "Message" scripts build: a Message with the constructors scripts use. A number argument
// goes, truncated to an int, into the message's third member and leaves the argument empty.
struct ScriptMessage : Message {
    explicit ScriptMessage(const std::string& name_) : Message(name_, "") {}
    ScriptMessage(const std::string& name_, const std::string& argument_) : Message(name_, argument_) {}
    ScriptMessage(const std::string& name_, int number) : Message(name_, "") {
        data = reinterpret_cast<void*>(static_cast<intptr_t>(number));
    }

    int GetNumber() const { return static_cast<int>(reinterpret_cast<intptr_t>(data)); }
};
