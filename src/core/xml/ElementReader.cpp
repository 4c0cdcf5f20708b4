/*
 * Reads one XML element's attributes and children and locates every fault report. Each getter
 * opens a ReportContext whose lambda builds the "In file, element path, attribute" line only when
 * a report is made, then calls the element's own getter or parser. Number texts are first checked
 * as wholes, so trailing text, ints beyond the int range and non-finite floats are reported; the
 * value returned still comes from the usual parser. Child readers carry the outermost element as
 * _top, so a tree without a file has its paths start there.
 */
#include "core/xml/ElementReader.h"

#include "core/convert/Bool.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/report/QuotedValue.h"
#include "core/report/ReportError.h"
#include "core/xml/CoordinateRange.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/XmlElementPath.h"
#include "core/xml/read/XmlElementRead.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlReadArena.h"
#include "core/xml/XmlTreeOrigins.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// True when nothing but whitespace, possibly none, remains before the terminating null: "12 "
// passes, "12x" fails.
bool RestIsSpace(const char* rest) {
    while (std::isspace(static_cast<unsigned char>(*rest))) ++rest;
    return *rest == '\0';
}

// What Int::Parse reads, and nothing after it but spaces, within the int range.
bool IsWholeInt(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    // strtoll reads into long long, so a text just beyond int such as 2147483648 is read and then
    // refused by the range test instead of wrapping; errno is cleared first because strtoll only
    // ever sets ERANGE.
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
    return RestIsSpace(end);
}

// What Float::Parse reads, and nothing after it but spaces, or the bits of the exact form that
// SetFloatAttribute writes ("5.000000e+000/0x40A00000"). What is not finite is no number: "nan",
// an infinity in any spelling, and a number too large for a float.
bool IsWholeFloat(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtof accepts the spellings of inf and nan and gives an infinity for "1e999", so the
    // finiteness test refuses these rather than the parse.
    const float value = std::strtof(begin, &end);
    if (end == begin || !std::isfinite(value)) return false;
    // The bit suffix must be "/0x" followed by one to eight hex digits, then only spaces:
    // "5.000000e+000/0x40A00000" passes, while "5/0x" and nine digits fail.
    if (end[0] == '/' && end[1] == '0' && end[2] == 'x') {
        const char* digits = end + 3;
        end = const_cast<char*>(digits);
        while (std::isxdigit(static_cast<unsigned char>(*end))) ++end;
        if (end == digits || end - digits > 8) return false;
    }
    return RestIsSpace(end);
}

}  // namespace

// An empty pointer gives a null raw pointer and so a reader of nothing.
ElementReader::ElementReader(const ObjectWeakPointer<XmlElement>& element) : ElementReader(XmlRaw(element)) {}

// A reader made directly is its own top, so paths in a tree without a file are measured from this
// element.
ElementReader::ElementReader(const XmlElement* element)
    : _element(const_cast<XmlElement*>(element)), _top(const_cast<XmlElement*>(element)) {}

std::string ElementReader::GetName() const { return _element != nullptr ? _element->GetName() : std::string(); }

bool ElementReader::Has(const std::string& attribute) const {
    return _element != nullptr && _element->HasAttribute(attribute);
}

// Three sources are tried in order: the path from the read arena's root for a parsed element, the
// path recorded for a template copy, then the path from _top. When all are empty, the bare element
// name is used.
std::string ElementReader::GetPath() const {
    if (_element == nullptr) return std::string();
    std::string path;
    if (const XmlReadArena* arena = _element->GetReadArena()) {
        path = XmlElementPath::From(arena->GetRoot(), _element);
    } else {
        std::string origin;
        XmlTreeOrigins::Find(_element, origin, path);
    }
    if (!path.empty()) return path;
    path = XmlElementPath::From(_top, _element);
    return path.empty() ? _element->PeekName().str() : path;
}

// Called only by the description lambdas, so the file lookup costs nothing unless a report is
// made.
std::string ElementReader::DescribeLocation(const std::string& what) const {
    std::string file;
    if (const XmlReadArena* arena = _element != nullptr ? _element->GetReadArena() : nullptr) {
        file = arena->GetFileName().empty() ? "a text read from memory (no file)" : arena->GetFileName();
    } else if (std::string path; XmlTreeOrigins::Find(_element, file, path)) {
        // A template or an instance of one: the template's file, and the path in the copy.
        return "In " + file + ", element " + path + ", " + what;
    } else {
        file = "a tree made in code (no file)";
    }
    return "In " + file + ", element " + GetPath() + ", " + what;
}

std::string ElementReader::DescribeAttribute(
    const std::string& name, const char* const* allowed, std::size_t allowedCount) const {
    std::string what = "attribute \"" + name + "\"";
    if (_element == nullptr || !_element->HasAttribute(name)) {
        what += " is missing";
    } else {
        what += " = " + QuoteValue(_element->GetAttribute(name)->GetValue());
    }
    // With allowed names the line ends with them, as in "attribute "align" = ...; allowed values:
    // left, right".
    if (allowedCount > 0) {
        what += "; allowed values: ";
        for (std::size_t i = 0; i < allowedCount; ++i) what += (i > 0 ? ", " : "") + std::string(allowed[i]);
    }
    return DescribeLocation(what);
}

std::string ElementReader::GetValue(const std::string& name) const {
    return _element != nullptr ? _element->GetStringAttribute(name) : std::string();
}

std::string ElementReader::GetString(const std::string& name) const {
    if (_element == nullptr) return std::string();
    // The context is in place before the element's getter runs, so any report that getter makes
    // carries this attribute's location.
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    return _element->GetStringAttribute(name);
}

int ElementReader::GetInt(const std::string& name) const {
    if (_element == nullptr) return 0;
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    // A missing attribute goes to the element's own getter, so it is reported in that getter's
    // words and reads as that getter's zero value.
    if (!_element->HasAttribute(name)) return _element->GetIntAttribute(name);
    const std::string text = _element->GetStringAttribute(name);
    // The text is reported as not wholly an int, yet Int::Parse still returns whatever it reads
    // from it.
    if (!IsWholeInt(text)) REPORT_ERROR(QuoteValue(text, '\'') + " is not an integer");
    return Int::Parse(text);
}

float ElementReader::GetFloat(const std::string& name) const {
    if (_element == nullptr) return 0.0f;
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    if (!_element->HasAttribute(name)) return _element->GetFloatAttribute(name);
    const std::string text = _element->GetStringAttribute(name);
    if (IsWholeFloat(text)) return Float::Parse(text);
    REPORT_ERROR(QuoteValue(text, '\'') + " is not a number");
    // Once the fault has been reported, the quiet parse supplies the value without a second
    // report.
    return Float::ParseQuietly(text);
}

bool ElementReader::GetBool(const std::string& name) const {
    if (_element == nullptr) return false;
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    return _element->GetBoolAttribute(name);
}

Color ElementReader::GetColor(const std::string& name) const {
    if (_element == nullptr) return Color();
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    return Color::Parse(_element->GetStringAttribute(name));
}

Point ElementReader::GetPoint() const {
    // y is read before x, so when both are faulty the y report comes first.
    const int y = ReadCoordinate(*this, "y");
    const int x = ReadCoordinate(*this, "x");
    return Point(x, y);
}

int ElementReader::GetIntInRange(const std::string& name, int low, int high) const {
    const int value = GetInt(name);
    if (value >= low && value <= high) return value;
    const std::string check = std::to_string(low) + " <= " + name + " && " + name + " <= " + std::to_string(high);
    ReportFault(name, check.c_str());
    // A refused value becomes 0 when the range holds 0, else the end nearest 0: range 5..10 gives
    // 5, range -10..-3 gives -3.
    return 0 < low ? low : (0 > high ? high : 0);
}

float ElementReader::GetFloatInRange(const std::string& name, float low, float high) const {
    if (_element == nullptr || !_element->HasAttribute(name)) {
        // GetFloat is called only for its missing-attribute report; the result is 0 when the range
        // holds 0, else low.
        GetFloat(name);  // reports a missing attribute
        return low <= 0.0f && 0.0f <= high ? 0.0f : low;
    }
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    const std::string text = _element->GetStringAttribute(name);
    // What strtof makes of an infinity or nan places it in the range, where its one report is
    // that it is no number: an infinity at its end, nan (compared false) at the low end.
    const float read = std::strtof(text.c_str(), nullptr);
    const bool whole = IsWholeFloat(text);
    if (!whole) REPORT_ERROR(QuoteValue(text, '\'') + " is not a number");
    if (read >= low && read <= high) return read;
    // The range report is made only for a whole number, so a malformed text gets just its one "not
    // a number" report.
    if (whole) {
        char check[160];
        std::snprintf(check, sizeof(check), "%g <= %s && %s <= %g", low, name.c_str(), name.c_str(), high);
        ReportError("Assertion failed", check, __FILE__, __LINE__);
    }
    // A finite value outside the range is held at the nearer end: 1e30 in 0..100 gives 100, and -2
    // gives 0.
    return read > high ? high : low;
}

float ElementReader::GetFloatInRangeOrDef(const std::string& name, float low, float high, float def) const {
    // Has is tested first, so a missing optional attribute gives def without any report.
    return Has(name) ? GetFloatInRange(name, low, high) : def;
}

int ElementReader::GetSize(const std::string& name) const { return GetIntInRange(name, 0, MAX_SIZE); }

std::string ElementReader::GetStringOrDef(const std::string& name, const std::string& def) const {
    return Has(name) ? GetString(name) : def;
}

int ElementReader::GetIntOrDef(const std::string& name, int def) const { return Has(name) ? GetInt(name) : def; }

float ElementReader::GetFloatOrDef(const std::string& name, float def) const {
    return Has(name) ? GetFloat(name) : def;
}

bool ElementReader::GetBoolOrDef(const std::string& name, bool def) const { return Has(name) ? GetBool(name) : def; }

Color ElementReader::GetColorOrDef(const std::string& name, const Color& def) const {
    return Has(name) ? GetColor(name) : def;
}

int ElementReader::FindName(
    const std::string& name, const char* const* names, std::size_t count, bool required, bool& present) const {
    present = Has(name);
    // A missing optional attribute gives -1 with no report, so GetEnumOrDef falls back to its
    // default.
    if (_element == nullptr || (!present && !required)) return -1;
    struct Fault {
        const std::string* name;
        const char* const* names;
        std::size_t count;
    } fault{&name, names, count};
    ReportContext where([this, &fault] { return DescribeAttribute(*fault.name, fault.names, fault.count); });
    // The attribute is read before the presence test so that a missing required one is reported by
    // the getter inside this context, whose line lists the allowed names.
    const std::string text = _element->GetStringAttribute(name);
    if (!present) return -1;
    for (std::size_t i = 0; i < count; ++i) {
        // The comparison is exact and case-sensitive, and the first match wins, so a name listed
        // twice resolves to the lower index.
        if (text == names[i]) return static_cast<int>(i);
    }
    // Unknown names have always been reported as a plain failed check; the line says the rest.
    ReportError("Assertion failed", "false", __FILE__, __LINE__);
    return -1;
}

void ElementReader::ReportFault(const std::string& name, const char* failedCheck) const {
    // The fault is located at this attribute, showing its current value, while the failed check
    // text is the caller's.
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    ReportError("Assertion failed", failedCheck, __FILE__, __LINE__);
}

ElementReader ElementReader::GetChild(const std::string& name) const {
    ElementReader child = FindChild(name);
    // A found child returns at once, as does a reader of nothing, whose own element was reported
    // where it was looked for.
    if (child || _element == nullptr) return child;
    ReportContext where([this, &name] { return DescribeLocation("child \"" + name + "\" is missing"); });
    // Reported exactly as the code that used the missing child has always reported it.
    ObjectWeakPointer<XmlElement>().operator->();
    return child;
}

ElementReader ElementReader::GetChild(const std::string& name, const char* failedCheck) const {
    ElementReader child = FindChild(name);
    if (child || _element == nullptr) return child;
    ReportContext where([this, &name] { return DescribeLocation("child \"" + name + "\" is missing"); });
    ReportError("Assertion failed", failedCheck, __FILE__, __LINE__);
    return child;
}

ElementReader ElementReader::FindChild(const std::string& name) const {
    if (_element == nullptr) return ElementReader();
    // The child keeps this reader's _top, so its path in a tree without a file runs from the same
    // outermost element; a missing child gives a reader of nothing.
    return ElementReader(XmlRaw(_element->GetFirstChildElement(name)), _top);
}

std::vector<ElementReader> ElementReader::GetChildren() const {
    std::vector<ElementReader> children;
    if (_element == nullptr) return children;
    // Siblings are walked through GetNextElement in document order, each becoming a reader that
    // shares this reader's _top.
    for (ObjectWeakPointer<XmlElement> child = _element->GetFirstChildElement(); child != NULL;
         child = child->GetNextElement()) {
        children.push_back(ElementReader(XmlRaw(child), _top));
    }
    return children;
}

std::vector<ElementReader> ElementReader::GetChildren(const std::string& name) const {
    std::vector<ElementReader> children;
    if (_element == nullptr) return children;
    for (ObjectWeakPointer<XmlElement> child = _element->GetFirstChildElement(name); child != NULL;
         child = child->GetNextElement(name)) {
        children.push_back(ElementReader(XmlRaw(child), _top));
    }
    return children;
}
