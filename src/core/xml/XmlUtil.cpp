#include "core/xml/XmlUtil.h"

#include "core/report/ReportError.h"
#include "core/xml/XmlPointers.h"

void XmlUtil::CheckName(const std::string& name) {
    std::string::const_iterator i = name.begin();
    XML_ASSERT(i != name.end());
    if (i == name.end()) return;
    XML_ASSERT(IsFirstNameLetter(*i));
    for (++i; i != name.end(); ++i) {
        XML_ASSERT(IsSecondNameLetter(*i));
    }
}

char XmlUtil::ToHexDigit(int value) {
    if (0 <= value && value <= 9) return static_cast<char>('0' + value);
    if (10 <= value && value <= 15) return static_cast<char>('A' + value - 10);
    XML_ASSERT(false);
    return 0;
}
