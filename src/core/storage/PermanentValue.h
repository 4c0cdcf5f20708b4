#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/storage/PermanentValueListener.h"
#include "core/object/UsingPointer.h"

#include <map>
#include <string>

class XmlElement;

// One stored value of a variable set: an int, bool, float, string or XML element, and the
// listeners that currently cache it. Only the member that _type names carries meaning.
class PermanentValue {
public:
    // The numbers are part of the format's history: INVALID_TYPE sits between string and xml.
    enum Type {
        INT_TYPE = 0,
        BOOL_TYPE = 1,
        FLOAT_TYPE = 2,
        STRING_TYPE = 3,
        INVALID_TYPE = 4,
        XML_TYPE = 5,
    };

    PermanentValue();
    explicit PermanentValue(int value);
    explicit PermanentValue(bool value);
    explicit PermanentValue(float value);
    explicit PermanentValue(const std::string& value);
    // The element is shared with the caller, not copied.
    explicit PermanentValue(const ObjectSmartPointer<XmlElement>& value);
    // Kept from a char pointer, which would otherwise pick the bool constructor.
    explicit PermanentValue(const char* value) = delete;

    // A copy carries the value only: the listeners cache the original, not the copy.
    PermanentValue(const PermanentValue& other);
    // Takes every member, listeners included. The store assigns only fresh values, so this lets
    // go of every listener of the value it overwrites, and each learns its cache is stale.
    PermanentValue& operator=(const PermanentValue& other);
    // Lets go of every listener still held.
    ~PermanentValue();

    Type GetType() const { return _type; }
    int GetInt() const;
    bool GetBool() const;
    float GetFloat() const;
    std::string GetString() const;
    // The stored element itself.
    ObjectWeakPointer<XmlElement> GetXml() const;

    void AddListener(const UsingPointer<PermanentValueListener>& listener);
    void RemoveListener(const UsingPointer<PermanentValueListener>& listener);
    void ReleaseAllListeners();
    size_t GetListenerCount() const { return _listeners.size(); }

    // Fills a value that has no type yet from a "Variable" element.
    void ReadXml(const XmlElement& variableXml);
    // Adds "type" and "value" (or, for xml, a copy of the element as the only child).
    void WriteXml(XmlElement& variableXml) const;

private:
    // Keyed by the listener's address, so a holder is found without touching the listener.
    using Listeners = std::map<const PermanentValueListener*, UsingPointer<PermanentValueListener>>;

    static const PermanentValueListener* KeyOf(const UsingPointer<PermanentValueListener>& listener);

    int _intValue = 0;
    bool _boolValue = false;
    float _floatValue = 0.0f;
    std::string _stringValue;
    ObjectSmartPointer<XmlElement> _xmlValue;
    Type _type = INVALID_TYPE;
    Listeners _listeners;
};
