/*
 * Holds one stored variable as a tagged value: _type says which of int, bool, float, string or xml
 * element is live, and each getter asserts that type. ReadXml fills a value that has no type yet
 * from a variable element's type and value attributes, or from its first child element for xml.
 * WriteXml writes the same form back, so a written value reads back as the same type. Each value
 * also keeps listeners keyed by their address. A copy starts without listeners, while assignment
 * takes over the other value's listeners. Listeners always leave the map before they are let go.
 */
#include "core/storage/PermanentValue.h"

#include "core/convert/Bool.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"

#include <utility>

PermanentValue::PermanentValue() = default;

PermanentValue::PermanentValue(int value) : _intValue(value), _type(INT_TYPE) {}

PermanentValue::PermanentValue(bool value) : _boolValue(value), _type(BOOL_TYPE) {}

PermanentValue::PermanentValue(float value) : _floatValue(value), _type(FLOAT_TYPE) {}

PermanentValue::PermanentValue(const std::string& value) : _stringValue(value), _type(STRING_TYPE) {}

PermanentValue::PermanentValue(const ObjectSmartPointer<XmlElement>& value) : _xmlValue(value), _type(XML_TYPE) {
    // An xml value without an element could not be written in a form the reader takes back.
    if (!CHECK(value != NULL)) _type = INVALID_TYPE;
}

// Copies only the member that _type marks as live; the listeners are not copied, so the copy
// starts with none.
PermanentValue::PermanentValue(const PermanentValue& other) : _type(other._type) {
    switch (_type) {
        case INT_TYPE:
            _intValue = other._intValue;
            break;
        case BOOL_TYPE:
            _boolValue = other._boolValue;
            break;
        case FLOAT_TYPE:
            _floatValue = other._floatValue;
            break;
        case STRING_TYPE:
            _stringValue = other._stringValue;
            break;
        case XML_TYPE:
            _xmlValue = other._xmlValue;
            break;
        case INVALID_TYPE:
            break;
    }
}

PermanentValue& PermanentValue::operator=(const PermanentValue& other) {
    if (this == &other) return *this;
    // The old listeners are let go only once the new value is in place, so a listener that
    // looks at the store from its notification already sees the new value.
    Listeners released;
    released.swap(_listeners);
    // Unlike the copy constructor, every member is copied whatever the type, and the other value's
    // listeners are taken over as well.
    _intValue = other._intValue;
    _boolValue = other._boolValue;
    _floatValue = other._floatValue;
    _stringValue = other._stringValue;
    _xmlValue = other._xmlValue;
    _type = other._type;
    _listeners = other._listeners;
    return *this;
}

PermanentValue::~PermanentValue() = default;

int PermanentValue::GetInt() const {
    // Reading a type other than the stored one is asserted.
    ASSERT(_type == INT_TYPE);
    return _intValue;
}

bool PermanentValue::GetBool() const {
    ASSERT(_type == BOOL_TYPE);
    return _boolValue;
}

float PermanentValue::GetFloat() const {
    ASSERT(_type == FLOAT_TYPE);
    return _floatValue;
}

std::string PermanentValue::GetString() const {
    ASSERT(_type == STRING_TYPE);
    return _stringValue;
}

ObjectWeakPointer<XmlElement> PermanentValue::GetXml() const {
    ASSERT(_type == XML_TYPE);
    // The value keeps ownership through its smart pointer; callers get only a weak pointer to the
    // element.
    return ObjectWeakPointer<XmlElement>(_xmlValue);
}

// A listener's address is its key in the map. A null pointer gives a null key, which AddListener
// refuses and RemoveListener never finds.
const PermanentValueListener* PermanentValue::KeyOf(const UsingPointer<PermanentValueListener>& listener) {
    if (listener == NULL) return nullptr;
    return listener.operator->().operator->();
}

// The listener map is keyed by address, so the checks carry the words of the listener set.
#define LISTENER_CHECK(condition, text)                                                                                \
    ((condition) ? (void)0 : ReportError("Assertion failed", (text), __FILE__, __LINE__))

void PermanentValue::AddListener(const UsingPointer<PermanentValueListener>& listener) {
    const PermanentValueListener* key = KeyOf(listener);
    if (!CHECK(key != NULL)) return;
    // A listener added twice is reported, and the first entry is kept.
    const bool isNew = _listeners.find(key) == _listeners.end();
    LISTENER_CHECK(isNew, "_listeners.find(listener) == _listeners.end()");
    if (isNew) _listeners.emplace(key, listener);
}

void PermanentValue::RemoveListener(const UsingPointer<PermanentValueListener>& listener) {
    auto i = _listeners.find(KeyOf(listener));
    LISTENER_CHECK(i != _listeners.end(), "_listeners.erase(listener) == 1");
    if (i == _listeners.end()) return;
    // Taken out of the map before it is let go: the listener's notification may read this value.
    UsingPointer<PermanentValueListener> held = std::move(i->second);
    _listeners.erase(i);
}

void PermanentValue::ReleaseAllListeners() {
    Listeners released;
    // Swapped out first, so the map is already empty when the listeners are let go at the end of
    // the function.
    released.swap(_listeners);
}

void PermanentValue::ReadXml(const XmlElement& variableXml) {
    // Only a value without a type may be read into. Example: attributes type="int" value="3" give
    // INT_TYPE holding 3. An unknown type is asserted and leaves the value without a type.
    ASSERT(_type == INVALID_TYPE);
    const ElementReader reader(&variableXml);
    const std::string type = reader.GetString("type");
    if (type == "int") {
        _type = INT_TYPE;
        _intValue = reader.GetInt("value");
    } else if (type == "bool") {
        _type = BOOL_TYPE;
        _boolValue = reader.GetBool("value");
    } else if (type == "float") {
        // Only the decimal part is read; the bits after it are ignored.
        _type = FLOAT_TYPE;
        _floatValue = reader.GetFloat("value");
    } else if (type == "string") {
        _type = STRING_TYPE;
        _stringValue = reader.GetString("value");
    } else if (type == "xml") {
        ObjectWeakPointer<XmlElement> child = variableXml.GetFirstChildElement();
        if (!CHECK(child != NULL)) return;  // stays without a type: the reader drops it
        _type = XML_TYPE;
        // A new element made from the child is stored, held by the value's own smart pointer.
        _xmlValue = ObjectSmartPointer<XmlElement>(new XmlElement(child.operator->()));
    } else {
        ASSERT(false);
    }
}

void PermanentValue::WriteXml(XmlElement& variableXml) const {
    // Writes the form ReadXml reads: bool true becomes type="bool" value="true". A value without a
    // type is asserted and gets no attributes.
    switch (_type) {
        case INT_TYPE:
            variableXml.SetAttribute("type", "int");
            variableXml.SetAttribute("value", Int::ToString(_intValue));
            break;
        case BOOL_TYPE:
            variableXml.SetAttribute("type", "bool");
            variableXml.SetAttribute("value", _boolValue ? "true" : "false");
            break;
        case FLOAT_TYPE:
            variableXml.SetAttribute("type", "float");
            variableXml.SetAttribute("value", Float::ToStringExact(_floatValue));
            break;
        case STRING_TYPE:
            variableXml.SetAttribute("type", "string");
            variableXml.SetAttribute("value", _stringValue);
            break;
        case XML_TYPE:
            variableXml.SetAttribute("type", "xml");
            // With no element, only the type attribute is written; ReadXml would then find no
            // child and leave that value without a type.
            if (_xmlValue != NULL) {
                variableXml.AddChild(ObjectSmartPointer<XmlNode>(new XmlElement(_xmlValue.operator->())));
            }
            break;
        default:
            ASSERT(false);
            break;
    }
}
