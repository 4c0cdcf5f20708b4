#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/storage/NamePlaceCache.h"
#include "core/storage/PermanentValue.h"

#include <functional>
#include <map>
#include <string>

class PermanentValueListener;
class XmlElement;

// A set of named, typed values: the global variables, one player's variables, or the game's
// constants. Names order byte by byte (so "Z" before "a", "10 Cup" before "2 Cup"); any byte
// string is a name, the empty one included. Names beginning "temp:" live in memory only.
class PermanentVariableSet {
public:
    // The longest text a stored variable may hold: names and short texts take a few bytes, and
    // a runaway value must not make every save of the store slow.
    static constexpr size_t kMaxStringBytes = 64u << 10;

    // A missing name is reported ("Int variable X does not exist") and gives 0, false, 0.0, ""
    // or an empty pointer; a value of another type fails the type check.
    int GetInt(const std::string& name) const;
    bool GetBool(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    std::string GetString(const std::string& name) const;
    ObjectWeakPointer<XmlElement> GetXml(const std::string& name) const;

    // Replace the value (and maybe its type); every listener of the old value is let go, also
    // when the new value is equal.
    void SetInt(const std::string& name, int value);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetString(const std::string& name, const std::string& value);
    void SetXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value);

    // A missing name is first stored with the default, so it is saved from then on.
    int GetIntOrDef(const std::string& name, int defaultValue);
    bool GetBoolOrDef(const std::string& name, bool defaultValue);
    float GetFloatOrDef(const std::string& name, float defaultValue);
    std::string GetStringOrDef(const std::string& name, const std::string& defaultValue);
    ObjectWeakPointer<XmlElement> GetXmlOrDef(
        const std::string& name, const ObjectSmartPointer<XmlElement>& defaultValue);

    bool IsNameDefined(const std::string& name) const;
    void Undef(const std::string& name);

    // Adds one value per "Variable" child of the parent; values already here stay. A variable
    // whose value does not read (a wrong type, "abc" for an int, a bool that is no bool, a float
    // that is not finite) is left out, so whoever asks for it gets its default, and reported
    // with owner ("player \"Ann\"", "the globals") and the variable's name; so is a second
    // variable of one name (the first stays), and so is a text longer than kMaxStringBytes. An
    // int beyond the int range is reported and held at the int's end. A variable for which
    // refusalOf (when given) has words is left out with them ("was not read whole"); onKept
    // hears of each variable taken in. Answers how many were left out.
    int Read(const XmlElement& parent, const std::string& owner = "the set",
        const std::function<std::string(const XmlElement&)>& refusalOf = nullptr,
        const std::function<void(const XmlElement&)>& onKept = nullptr);
    // The type of the name's value; INVALID_TYPE when it has none.
    PermanentValue::Type GetTypeOf(const std::string& name) const;
    // Appends one "Variable" child per value in name order, "temp:" names left out.
    void Write(XmlElement& parent) const;

    void ReleaseAllListeners();
    void AddListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener);
    void RemoveListener(const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener);

    void Clear() {
        _places.Forget();
        _variables.clear();
    }
    bool IsEmpty() const { return _variables.empty(); }
    // Run-time values that never reach a file.
    static bool IsTemporaryName(const std::string& name) { return name.compare(0, 5, "temp:") == 0; }

private:
    using Variables = std::map<std::string, PermanentValue>;

    // The value of the name, or null after the "does not exist" report of that kind.
    const PermanentValue* Find(const std::string& name, const char* kind) const;
    void Store(const std::string& name, const PermanentValue& value);
    // The name's place in the map, or its end; the places found are remembered (_places).
    Variables::iterator Locate(const std::string& name) const;
    // Takes the name's value out of the map (its listeners hear of it after).
    void Erase(Variables::iterator place);

    Variables _variables;
    mutable NamePlaceCache<Variables::iterator> _places;
};
