/*
 * Checks XML names letter by letter and maps 0 to 15 to a hex digit; bad input is asserted rather
 * than thrown.
 */
#include "core/XmlUtil.h"

#include "core/ReportError.h"

void XmlUtil::CheckName(const std::string& name) {
    std::string::const_iterator i = name.begin();
    ASSERT(i != name.end());
    // An empty name is reported and stops here, before any letter is read.
    if (i == name.end()) return;
    ASSERT(IsFirstNameLetter(*i));
    for (++i; i != name.end(); ++i) {
        ASSERT(IsSecondNameLetter(*i));
    }
}

char XmlUtil::ToHexDigit(int value) {
    if (0 <= value && value <= 9) return static_cast<char>('0' + value);
    if (10 <= value && value <= 15) return static_cast<char>('A' + value - 10);
    ASSERT(false);
    return 0;
}
