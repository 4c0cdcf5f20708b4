#pragma once
#include <cstdint>
#include <string>

// An input message handed by the window to the root container: "KeyPress" with a decimal key
// code (negative: a key going down; otherwise a character) or "MouseWheel" with "true" (up) or
// "false" (down). Scripts see it as "Message" and build their own with its constructors.
struct Message {
    std::string name;
    std::string argument;
    void* data = nullptr;  // no operation reads it

    Message() = default;
    explicit Message(const std::string& name_) : name(name_) {}
    Message(const std::string& name_, const std::string& argument_) : name(name_), argument(argument_) {}
    // A number goes, truncated to an int, into the third member; the argument stays empty.
    Message(const std::string& name_, int number)
        : name(name_), data(reinterpret_cast<void*>(static_cast<intptr_t>(number))) {}

    bool is(const std::string& name_) const { return name == name_; }
    bool is(const std::string& name_, const std::string& argument_) const {
        return name == name_ && argument == argument_;
    }
};
