/*
 * Turns the attribute text of particle XML elements into floats, ints and bools, opens and parses
 * particle files, and reports problems with the file and line. The numeric readers go through
 * AttributeNumber, which cuts out the leading number with LeadingNumber and reports text that has
 * none. That number is then parsed with strtod or strtoll and clamped to the target type.
 * ReadParticleDocument stores the file name as the document's value, and ReportParticleFile reads
 * it back through the element's document, so a report names the file only for documents loaded
 * that way.
 */
#include "animation/particles/ParticleXml.h"

#include "core/report/NoThrowAssert.h"
#include "platform/files/Files.h"

#include <tinyxml.h>

#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The decimal number at the start of text, as its own string: a sign, digits with at most one
// decimal point (none for an int), and for a float an exponent that has digits. Empty when the
// text does not start with a number.
std::string LeadingNumber(const char* text, bool integer) {
    const char* p = text;
    while (*p != 0 && std::isspace(static_cast<unsigned char>(*p))) ++p;
    const char* start = p;
    if (*p == '+' || *p == '-') ++p;
    // Digits before and after the point are counted together, so ".5" and "5." are numbers but "."
    // or "-" alone is not.
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    if (!integer && *p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p))) ++p, ++digits;
    }
    if (digits == 0) return std::string();
    // An exponent joins the number only when digits follow it: "2e" and "2e+" both read as 2, with
    // the "e" left behind.
    if (!integer && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
            p = q;
        }
    }
    return std::string(start, p);
}

// The number of the attribute, or empty (reported when the attribute is there but no number).
std::string AttributeNumber(const TiXmlElement& element, const char* name, bool integer) {
    const char* text = element.Attribute(name);
    if (text == nullptr) return std::string();
    std::string number = LeadingNumber(text, integer);
    if (number.empty())
        ReportParticleFile(element, std::string("attribute ") + name + " of " + element.Value() +
                                        " is not a number: '" + text + "'; it is left out");
    return number;
}

}  // namespace

bool ReadParticleFloat(const TiXmlElement& element, const char* name, float& value) {
    const std::string number = AttributeNumber(element, name, false);
    if (number.empty()) return false;
    // Beyond a float's range the nearest finite float.
    const double read = std::strtod(number.c_str(), nullptr);
    value = static_cast<float>(read > FLT_MAX ? FLT_MAX : (read < -FLT_MAX ? -FLT_MAX : read));
    return true;
}

bool ReadParticleInt(const TiXmlElement& element, const char* name, int& value) {
    const std::string number = AttributeNumber(element, name, true);
    if (number.empty()) return false;
    // The number is read as a long long so that a value past int's range can be clamped:
    // "99999999999" gives INT_MAX.
    const long long read = std::strtoll(number.c_str(), nullptr, 10);
    value = static_cast<int>(read > INT_MAX ? INT_MAX : (read < INT_MIN ? INT_MIN : read));
    return true;
}

bool ReadParticleBool(const TiXmlElement& element, const char* name, bool& value) {
    const char* text = element.Attribute(name);
    if (text == nullptr) return false;
    value = std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0;
    return true;
}

bool ReadParticleDocument(const std::string& fileName, const char* kind, TiXmlDocument& document) {
    FILE* file = platform::OpenFile(fileName, "rb");
    if (file == nullptr) {
        ReportErrorNoThrow("Error", std::string("Cannot open ") + kind + " file " + fileName, __FILE__, __LINE__);
        return false;
    }
    // The file is closed right after parsing, whether or not parsing worked, and a parsed file
    // with no root element also counts as a failure.
    const bool parsed = document.LoadFile(file);
    std::fclose(file);
    if (!parsed || document.RootElement() == nullptr) {
        ReportErrorNoThrow("Error",
            std::string("Cannot read ") + kind + " file " + fileName + ": " + document.ErrorDesc() + " at line " +
                std::to_string(document.ErrorRow()),
            __FILE__, __LINE__);
        return false;
    }
    document.SetValue(fileName);
    return true;
}

void ReportParticleFile(const TiXmlElement& element, const std::string& text) {
    const TiXmlDocument* document = element.GetDocument();
    // An element with no document, or whose document was not named by ReadParticleDocument, gives
    // a line with no file name.
    const std::string file = document != nullptr ? document->ValueStr() : std::string();
    ReportErrorNoThrow("Error",
        (file.empty() ? std::string() : file + ", ") + "line " + std::to_string(element.Row()) + ": " + text, __FILE__,
        __LINE__);
}

void ShowParticleErrorBox(const std::string& text) { ReportErrorNoThrow("Error!", text, __FILE__, __LINE__); }
