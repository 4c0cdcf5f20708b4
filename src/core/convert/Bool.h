#pragma once
#include "core/report/ReportError.h"

#include <string>

// Flags in data files: "true"/"false", and "1"/"0" in a few places. Anything else is a data
// error: it is reported and read as false.
class Bool {
public:
    static bool Parse(const std::string& image) {
        if (image == "true") return true;
        if (image == "false") return false;
        ASSERT(false);
        return false;
    }

    static bool ParseDigit(const std::string& image) {
        if (image == "1") return true;
        if (image == "0") return false;
        ASSERT(false);
        return false;
    }
};
