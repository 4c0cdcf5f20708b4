#pragma once
#include <string>

// An input message handed by the window to the root container: "KeyPress" with a decimal key
// code (negative: a key going down; otherwise a character) or "MouseWheel" with "true" (up) or
// "false" (down). Scripts see it as "Message".
struct Message {
    std::string name;
    std::string argument;
    void* data = nullptr;  // no operation reads it

    Message() = default;
    Message(const std::string& name_, const std::string& argument_) : name(name_), argument(argument_) {}

    bool is(const std::string& name_) const { return name == name_; }
    bool is(const std::string& name_, const std::string& argument_) const {
        return name == name_ && argument == argument_;
    }
};
