#pragma once
#include "core/math/Color.h"
#include "core/math/Point.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/report/ReportContext.h"

#include <cstddef>
#include <string>
#include <vector>

class XmlElement;

// One allowed name of an enumeration attribute and the value it stands for.
template <class E>
struct EnumName {
    const char* name;
    E value;
};

// Reads one element for the code that builds something from it (a control, a resource): its
// attributes by type and its children, each read once into a plain record.
//
//   ElementReader reader(xe);
//   data.variable = reader.GetString("variableName");           // required
//   data.spaceSize = reader.GetIntOrDef("spaceSize", -1);        // optional
//   if (ElementReader position = reader.FindChild("position")) data.position = position.GetPoint();
//
// A fault is reported in the words the element's getters and conversions have always used (a
// missing attribute as the dereference of an empty pointer, "_object != NULL"; a bad flag or
// colour as its conversion reports it), and the first report of each read is followed by one
// plain log line that says where the fault stands:
//   In data/Start.xml, element ControlContainer/Button[2]/position, attribute "x" is missing
// The path runs from the document's root; "[2]" counts among siblings of one name and is only
// written when there are several. An element the program made has no file and says so; its
// path then starts at the element the outermost reader was made for.
//
// The reads mark what they read as visited, like the getters. A reader of no element (made from
// an empty pointer, or a child that is missing) reads nothing and reports nothing more: the
// missing element was reported where it was looked for.
class ElementReader {
public:
    ElementReader() = default;
    explicit ElementReader(const ObjectWeakPointer<XmlElement>& element);
    explicit ElementReader(const XmlElement* element);

    explicit operator bool() const { return _element != nullptr; }
    XmlElement* GetElement() const { return _element; }
    std::string GetName() const;
    bool Has(const std::string& attribute) const;

    // Required attributes. A missing one gives the zero value (white for a colour). Numbers are
    // read as Int::Parse and Float::Parse read them; a text that is not wholly a number is also
    // reported, and a float that is not finite ("nan", "inf", "1e999") is no number: it reads
    // as 0. Flags are "true" or "false" (Bool::Parse), colours "#RRGGBB" or "#RRGGBBAA".
    std::string GetString(const std::string& name) const;
    int GetInt(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    // The int attributes "y" and "x", in that order.
    Point GetPoint() const;
    // An int that must lie in low .. high: one outside is reported at its attribute (the failed
    // check names the range) and refused, giving 0 (or the bound nearest 0 when 0 is outside).
    int GetIntInRange(const std::string& name, int low, int high) const;
    // A number that must be finite and lie in low .. high (a speed, a time, a share): one that
    // is not (nan, an infinity, 1e30, a negative time) is reported at its attribute, the failed
    // check naming the range, and held at the range's nearest end (nan at its low end).
    float GetFloatInRange(const std::string& name, float low, float high) const;
    // The same for an optional attribute: the default when it is missing.
    float GetFloatInRangeOrDef(const std::string& name, float low, float high, float def) const;
    // A width or height in pixels: an int in 0 .. MAX_SIZE (core/xml/CoordinateRange.h).
    int GetSize(const std::string& name) const;
    // One of the names; a missing or unknown one gives the first name's value, and the log line
    // lists the allowed names.
    template <class E, std::size_t N>
    E GetEnum(const std::string& name, const EnumName<E> (&names)[N]) const;
    // A required attribute in a form of the caller's: parse gets the text ("" when missing) and
    // its reports are located like the others.
    template <class Parse>
    auto Read(const std::string& name, Parse parse) const -> decltype(parse(std::string()));

    // Optional attributes: the default when the attribute is missing; a malformed value is
    // reported as above (an unknown enumeration name then gives the default).
    std::string GetStringOrDef(const std::string& name, const std::string& def) const;
    int GetIntOrDef(const std::string& name, int def) const;
    float GetFloatOrDef(const std::string& name, float def) const;
    bool GetBoolOrDef(const std::string& name, bool def) const;
    Color GetColorOrDef(const std::string& name, const Color& def) const;
    template <class E, std::size_t N>
    E GetEnumOrDef(const std::string& name, const EnumName<E> (&names)[N], E def) const;

    // The first child element of the name. A missing one is reported as the dereference of the
    // empty child pointer ("_object != NULL"), or as the failed check whose text is given, and
    // gives a reader of nothing.
    ElementReader GetChild(const std::string& name) const;
    ElementReader GetChild(const std::string& name, const char* failedCheck) const;
    // The first child element of the name, or a reader of nothing.
    ElementReader FindChild(const std::string& name) const;
    // Every child element, or every one of the name, in order.
    std::vector<ElementReader> GetChildren() const;
    std::vector<ElementReader> GetChildren(const std::string& name) const;

    // Reports the failed check of a test the reading code makes itself (a value out of range, an
    // attribute that must come with another), located at the attribute like the reads' reports.
    void ReportFault(const std::string& name, const char* failedCheck) const;

    // "In <file>, element <path>, <what>": the line the reads log.
    std::string DescribeLocation(const std::string& what) const;
    // The element's path from its document's root ("ControlContainer/Button[2]/position").
    std::string GetPath() const;

private:
    ElementReader(XmlElement* element, XmlElement* top) : _element(element), _top(top) {}

    // The attribute's text, reported as the getter reports a missing one.
    std::string GetValue(const std::string& name) const;
    // The line of a fault in the attribute: missing, or its value; for an enumeration the
    // allowed names follow.
    std::string DescribeAttribute(
        const std::string& name, const char* const* allowed = nullptr, std::size_t allowedCount = 0) const;
    // The index of the attribute's text among names (-1 when unknown, reported), and whether it
    // is there at all; a missing required one is reported.
    int FindName(
        const std::string& name, const char* const* names, std::size_t count, bool required, bool& present) const;

    XmlElement* _element = nullptr;
    // The element the outermost reader was made for: where the path of a tree without a file starts.
    XmlElement* _top = nullptr;
};

template <class E, std::size_t N>
E ElementReader::GetEnum(const std::string& name, const EnumName<E> (&names)[N]) const {
    static_assert(N > 0, "an enumeration has at least one name");
    const char* list[N];
    for (std::size_t i = 0; i < N; ++i) list[i] = names[i].name;
    bool present = false;
    const int index = FindName(name, list, N, true, present);
    return names[index >= 0 ? index : 0].value;
}

template <class E, std::size_t N>
E ElementReader::GetEnumOrDef(const std::string& name, const EnumName<E> (&names)[N], E def) const {
    const char* list[N];
    for (std::size_t i = 0; i < N; ++i) list[i] = names[i].name;
    bool present = false;
    const int index = FindName(name, list, N, false, present);
    return index >= 0 ? names[index].value : def;
}

template <class Parse>
auto ElementReader::Read(const std::string& name, Parse parse) const -> decltype(parse(std::string())) {
    if (_element == nullptr) return decltype(parse(std::string()))();
    ReportContext where([this, &name] { return DescribeAttribute(name); });
    return parse(GetValue(name));
}
