#pragma once
#include <string>

// Thrown by a failed check while an AssertionCatchScope is open; carries the whole report text.
struct AssertionFailedException {
    std::string text;
};
