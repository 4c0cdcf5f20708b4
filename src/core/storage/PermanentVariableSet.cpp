/*
 * Keeps a map from name to PermanentValue and answers reads, writes and defaults through it. Names
 * are found through Locate, which remembers each place it finds in _places, so repeated lookups of
 * one name skip the map search. Every write goes through Store, whose assignment makes the old
 * value let go of its listeners. Erase and Clear call _places.Forget() before the map loses an
 * entry. Read fills the map from XML, reporting and skipping every variable that does not read,
 * and Write puts the non-temporary ones back in name order.
 */
#include "core/storage/PermanentVariableSet.h"

#include "core/report/QuotedValue.h"
#include "core/report/ReportCounter.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"

#include <cctype>
#include <cmath>
#include <limits>

PermanentVariableSet::Variables::iterator PermanentVariableSet::Locate(const std::string& name) const {
    // A read leaves the map as it is; the iterator is the remembered kind, which names a place
    // of a map it may change, hence the cast. Only the set's changing functions change through it.
    Variables& variables = const_cast<Variables&>(_variables);
    Variables::iterator place;
    // A remembered place can be returned as it is: std::map insertions never move other elements,
    // and removals go through Erase or Clear, which forget first.
    if (_places.Recall(name, &place)) return place;
    place = variables.find(name);
    // A miss is not remembered, so a name stored later is found by the next search.
    if (place != variables.end()) _places.Remember(name, place);
    return place;
}

void PermanentVariableSet::Erase(Variables::iterator place) {
    // Forgotten first, because the erased iterator may be the remembered one, and a later Recall
    // must not hand it out.
    _places.Forget();
    _variables.erase(place);
}

// kind only words the report: GetInt("Gold") on a missing name reports "Int variable Gold does not
// exist", and the caller falls back to 0.
const PermanentValue* PermanentVariableSet::Find(const std::string& name, const char* kind) const {
    auto i = Locate(name);
    if (i == _variables.end()) {
        REPORT_ERROR(std::string(kind) + " variable " + name + " does not exist");
        return nullptr;
    }
    return &i->second;
}

int PermanentVariableSet::GetInt(const std::string& name) const {
    const PermanentValue* value = Find(name, "Int");
    return value ? value->GetInt() : 0;
}

bool PermanentVariableSet::GetBool(const std::string& name) const {
    const PermanentValue* value = Find(name, "Bool");
    return value ? value->GetBool() : false;
}

float PermanentVariableSet::GetFloat(const std::string& name) const {
    const PermanentValue* value = Find(name, "Float");
    return value ? value->GetFloat() : 0.0f;
}

std::string PermanentVariableSet::GetString(const std::string& name) const {
    const PermanentValue* value = Find(name, "String");
    return value ? value->GetString() : std::string();
}

ObjectWeakPointer<XmlElement> PermanentVariableSet::GetXml(const std::string& name) const {
    const PermanentValue* value = Find(name, "XML");
    return value ? value->GetXml() : ObjectWeakPointer<XmlElement>();
}

void PermanentVariableSet::Store(const std::string& name, const PermanentValue& value) {
    // The assignment lets the old value's listeners go (after the new value is in place).
    const auto place = Locate(name);
    // An existing name keeps its map node, so places remembered for it stay good; a new name is
    // default-constructed by operator[] and then assigned.
    if (place != _variables.end())
        place->second = value;
    else
        _variables[name] = value;
}

void PermanentVariableSet::SetInt(const std::string& name, int value) { Store(name, PermanentValue(value)); }

void PermanentVariableSet::SetBool(const std::string& name, bool value) { Store(name, PermanentValue(value)); }

void PermanentVariableSet::SetFloat(const std::string& name, float value) { Store(name, PermanentValue(value)); }

void PermanentVariableSet::SetString(const std::string& name, const std::string& value) {
    Store(name, PermanentValue(value));
}

void PermanentVariableSet::SetXml(const std::string& name, const ObjectSmartPointer<XmlElement>& value) {
    PermanentValue stored(value);
    // No element: reported by the value, and the name keeps what it had.
    if (stored.GetType() == PermanentValue::INVALID_TYPE) return;
    Store(name, stored);
}

// A hit returns at once. A miss stores the default through SetInt and looks the name up again, so
// the answer is the value actually stored. If the entry is still missing, CHECK reports it and the
// default is returned anyway.
int PermanentVariableSet::GetIntOrDef(const std::string& name, int defaultValue) {
    auto i = Locate(name);
    if (i != _variables.end()) return i->second.GetInt();
    SetInt(name, defaultValue);
    i = Locate(name);
    if (!CHECK(i != _variables.end())) return defaultValue;
    // Checks that the stored value reads back as the default that was just written.
    ASSERT(i->second.GetInt() == defaultValue);
    return i->second.GetInt();
}

bool PermanentVariableSet::GetBoolOrDef(const std::string& name, bool defaultValue) {
    auto i = Locate(name);
    if (i != _variables.end()) return i->second.GetBool();
    SetBool(name, defaultValue);
    i = Locate(name);
    if (!CHECK(i != _variables.end())) return defaultValue;
    ASSERT(i->second.GetBool() == defaultValue);
    return i->second.GetBool();
}

float PermanentVariableSet::GetFloatOrDef(const std::string& name, float defaultValue) {
    auto i = Locate(name);
    if (i != _variables.end()) return i->second.GetFloat();
    SetFloat(name, defaultValue);
    i = Locate(name);
    if (!CHECK(i != _variables.end())) return defaultValue;
    ASSERT(i->second.GetFloat() == defaultValue);
    return i->second.GetFloat();
}

std::string PermanentVariableSet::GetStringOrDef(const std::string& name, const std::string& defaultValue) {
    auto i = Locate(name);
    if (i != _variables.end()) return i->second.GetString();
    SetString(name, defaultValue);
    i = Locate(name);
    if (!CHECK(i != _variables.end())) return defaultValue;
    ASSERT(i->second.GetString() == defaultValue);
    return i->second.GetString();
}

// A null default is never stored, because SetXml returns early on INVALID_TYPE. The CHECK below
// then reports, and the answer is a weak pointer to that null default.
ObjectWeakPointer<XmlElement> PermanentVariableSet::GetXmlOrDef(
    const std::string& name, const ObjectSmartPointer<XmlElement>& defaultValue) {
    auto i = Locate(name);
    if (i != _variables.end()) return i->second.GetXml();
    SetXml(name, defaultValue);
    i = Locate(name);
    if (!CHECK(i != _variables.end())) return ObjectWeakPointer<XmlElement>(defaultValue);
    return i->second.GetXml();
}

// A hit also remembers the place, so a following Get of the same name skips the map search.
bool PermanentVariableSet::IsNameDefined(const std::string& name) const { return Locate(name) != _variables.end(); }

void PermanentVariableSet::Undef(const std::string& name) {
    auto i = Locate(name);
    if (!CHECK(i != _variables.end())) return;
    // Out of the map before its listeners hear of it.
    PermanentValue removed;
    // Copying the value into removed keeps its listeners held past Erase, so the last let-go, and
    // with it OnValueChanged, comes when removed is destroyed on return, after the name is gone.
    removed = i->second;
    Erase(i);
}

PermanentValue::Type PermanentVariableSet::GetTypeOf(const std::string& name) const {
    auto i = Locate(name);
    return i == _variables.end() ? PermanentValue::INVALID_TYPE : i->second.GetType();
}

namespace {

// An int written as a whole decimal number too large for an int (a "Money" of 2147483648): the
// nearest int, and true. False for anything else, which reads as usual.
bool ReadsBeyondIntRange(const std::string& text, int& nearest) {
    // For an empty text, text[0] is the std::string terminator, which is neither sign, so i is 0
    // and the next line returns false.
    size_t i = text[0] == '-' || text[0] == '+' ? 1 : 0;
    // A lone "-" or "+" is no number.
    if (i == text.size()) return false;
    for (size_t j = i; j < text.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    while (i + 1 < text.size() && text[i] == '0') ++i;
    // Leading zeros have been dropped, keeping at least one digit, so "0002147483647" compares as
    // "2147483647" and reads as usual.
    const std::string digits = text.substr(i);
    const bool negative = text[0] == '-';
    // These are the magnitudes of a 32-bit int's two ends. The negative one is larger by one,
    // because -2147483648 fits but +2147483648 does not.
    const std::string limit = negative ? "2147483648" : "2147483647";
    // Digit strings of one length compare as numbers. So "2147483648" is above the positive limit
    // and is held at the maximum, while "-2147483648" equals its limit and returns false.
    if (digits.size() < limit.size() || (digits.size() == limit.size() && digits <= limit)) return false;
    nearest = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return true;
}

}  // namespace

// Walks the parent's children in order. Each child passes in turn the caller's refusal, the
// element-name and "name" checks, the duplicate check, the int range and finally the value's own
// reading. A child that fails any step is reported, counted in dropped, and leaves nothing in the
// map.
int PermanentVariableSet::Read(const XmlElement& parent, const std::string& owner,
    const std::function<std::string(const XmlElement&)>& refusalOf,
    const std::function<void(const XmlElement&)>& onKept) {
    int dropped = 0;
    for (ObjectWeakPointer<XmlElement> variableXml = parent.GetFirstChildElement(); variableXml != NULL;
         variableXml = variableXml->GetNextElement()) {
        const ElementReader reader(variableXml);
        // An empty default keeps the report text buildable when the attribute is absent;
        // reader.Has decides below whether it really is.
        const std::string variableName = reader.GetStringOrDef("name", std::string());
        const std::string where = "The stored variable " + QuoteValue(variableName) + " of " + owner;
        // Asked first: an element the file damaged may have lost its name too.
        const std::string refusal = refusalOf ? refusalOf(*variableXml.operator->()) : std::string();
        if (!refusal.empty()) {
            // With a name attribute the report names the variable; without one it names the
            // element instead.
            REPORT_ERROR(
                (reader.Has("name") ? where : "An element " + QuoteValue(variableXml->GetName()) + " of " + owner) +
                " " + refusal);
            ++dropped;
            continue;
        }
        if (variableXml->GetName() != "Variable" || !reader.Has("name")) {
            REPORT_ERROR("An element " + QuoteValue(variableXml->GetName()) + " of " + owner +
                         " is no variable with a name and is left out");
            ++dropped;
            continue;
        }
        // Checked against the whole map, not just this read, so a name that was already here
        // before Read is also reported as stored twice and keeps its old value.
        if (Locate(variableName) != _variables.end()) {
            REPORT_ERROR(where + " is stored twice; the first is kept");
            ++dropped;
            continue;
        }
        const std::string type = reader.GetStringOrDef("type", std::string());
        const std::string text = reader.GetStringOrDef("value", std::string());
        int nearest = 0;
        // "3000000000" for an int is stored as 2147483647, and "-3000000000" as the minimum. Other
        // types, and texts with anything but digits, fall through to the normal reading.
        if (type == "int" && ReadsBeyondIntRange(text, nearest)) {
            // Money saved by a game that counted on past the int range is the player's all the
            // same: it is held at the int's end, not lost.
            REPORT_ERROR(where + " holds " + QuoteValue(text) + ", beyond the range of an int; it is read as " +
                         std::to_string(nearest));
            // A held-at-the-end int counts as kept: onKept hears of it, and dropped is not raised.
            Store(variableName, PermanentValue(nearest));
            if (onKept) onKept(*variableXml.operator->());
            continue;
        }
        // A value read with a report is an invented one (0 for "abc", 1 for "1e30"): it must not
        // stand in for the player's value and be saved over it.
        PermanentValue value;
        // Made just before ReadXml, so the count checked below reflects reports raised while
        // reading this value.
        ReportCounter reports;
        value.ReadXml(*variableXml.operator->());
        // Tested before the reports check, so an over-long text gets its own report with its byte
        // count; the limit is 64 << 10 = 65536 bytes.
        if (value.GetType() == PermanentValue::STRING_TYPE && value.GetString().size() > kMaxStringBytes) {
            REPORT_ERROR(where + " holds " + std::to_string(value.GetString().size()) + " bytes, more than the " +
                         std::to_string(kMaxStringBytes) + " a stored text may hold; the variable keeps its default");
            ++dropped;
            continue;
        }
        // Not a number is no amount, time or share: every sum and every conversion made of it
        // would be one too.
        const bool notFinite = value.GetType() == PermanentValue::FLOAT_TYPE && !std::isfinite(value.GetFloat());
        // Any one of three things drops the value: a report while reading it, a value left without
        // a type, or a float that is NaN or infinite.
        if (reports.GetCount() > 0 || value.GetType() == PermanentValue::INVALID_TYPE || notFinite) {
            REPORT_ERROR(where + " (type " + QuoteValue(type) + ", value " + QuoteValue(text) +
                         ") does not read; the variable keeps its default");
            ++dropped;
            continue;
        }
        Store(variableName, value);
        if (onKept) onKept(*variableXml.operator->());
    }
    // Counts refused, malformed, duplicate, over-long and unreadable children; ints held at the
    // range end are not included.
    return dropped;
}

void PermanentVariableSet::Write(XmlElement& parent) const {
    // _variables is ordered by name, so the children come out in the byte order of the names.
    for (const auto& entry : _variables) {
        // A "temp:" value never reaches the file, so after a reload it is simply missing.
        if (IsTemporaryName(entry.first)) continue;
        // A value with no type has nothing to write as its type, so it is skipped.
        if (entry.second.GetType() == PermanentValue::INVALID_TYPE) {
            ASSERT(false);
            continue;
        }
        // Each element gets its name here, and its type and value from WriteXml, before it is
        // added to the parent.
        ObjectSmartPointer<XmlElement> variableXml(new XmlElement("Variable"));
        variableXml->SetAttribute("name", entry.first);
        entry.second.WriteXml(*variableXml.operator->());
        parent.AddChild(variableXml);
    }
}

void PermanentVariableSet::ReleaseAllListeners() {
    // Each listener learns that its cache is stale once its last holder lets it go.
    for (auto& entry : _variables) entry.second.ReleaseAllListeners();
}

void PermanentVariableSet::AddListener(
    const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
    auto i = Locate(name);
    // A listener can be attached only to an existing name; a missing one fails the CHECK and
    // nothing is held.
    if (!CHECK(i != _variables.end())) return;
    i->second.AddListener(UsingPointer<PermanentValueListener>(listener));
}

void PermanentVariableSet::RemoveListener(
    const std::string& name, const ObjectWeakPointer<PermanentValueListener>& listener) {
    auto i = Locate(name);
    if (!CHECK(i != _variables.end())) return;
    // A fresh UsingPointer to the same listener serves as the key, since the value finds its
    // holders by the listener's address.
    i->second.RemoveListener(UsingPointer<PermanentValueListener>(listener));
}
