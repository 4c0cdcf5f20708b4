/*
 * Turns a data file's or script's blend-mode number into a BlendMode; only 0, 1 and 2 are
 * accepted.
 */
#include "engine/render/BlendMode.h"

#include "core/report/ReportError.h"

bool BlendModeFromNumber(int number, BlendMode* mode, const std::string& where) {
    switch (number) {
        case 0:
            *mode = BlendMode::Alpha;
            return true;
        case 1:
            *mode = BlendMode::Multiply;
            return true;
        case 2:
            *mode = BlendMode::Add;
            return true;
        default:
            break;
    }
    // Any other number, 5 say, writes nothing to *mode and is reported.
    REPORT_ERROR(where + ": blend mode " + std::to_string(number) +
                 " is none of 0 (alpha), 1 (multiply), 2 (additive); the blending stays as it is");
    return false;
}
