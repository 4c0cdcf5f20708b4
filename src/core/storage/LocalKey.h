#pragma once
#include "core/storage/GlobalLocal.h"

#include <string>
#include <utility>

// One value of the active player's store, named once and read with its type: the key of a
// value that several controls share, so that none of them spells the stored name again.
// `GetOrStore` is the store's "or default" read, which writes the default when the value is
// missing (the value then exists, and is saved, from that read on); `Get` only reads, and a
// missing value is reported by the store.
template <class T>
class LocalKey {
public:
    explicit LocalKey(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    T Get() const { return Local::Get<T>(_name); }
    // Writes the default when the value is missing.
    T GetOrStore(const T& defaultValue) const { return Local::GetOrDef<T>(_name, defaultValue); }
    // The stored value when there is one, else the default; never writes.
    T GetIfDefined(const T& defaultValue) const { return IsDefined() ? Get() : defaultValue; }
    void Set(const T& value) const { Local::Set(_name, value); }
    bool IsDefined() const { return Local::IsDefined(_name); }
    void Undef() const { PermanentStorage::UndefLocalName(_name); }

private:
    std::string _name;
};
