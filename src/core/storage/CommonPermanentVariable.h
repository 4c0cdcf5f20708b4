#pragma once
#include "core/report/AssertionFailedException.h"
#include "core/report/NoThrowAssert.h"
#include "core/object/ObjectWeakPointer.h"
#include "core/storage/PermanentValueListener.h"
#include "core/report/ReportError.h"
#include "core/storage/Variable.h"

#include <string>

// A variable bound by name to a stored value of one scope (Global or Local), with a cache.
// It reads the store once, registers as a listener of the stored value and answers from the
// cache until the store lets it go (the value was set, undefined, released for a player change
// or destroyed). It is registered exactly while the cache is valid:
//
//   fresh  (no cache)          -- GetValue -->                   cached
//   cached (valid, registered) -- value replaced or released --> stale
//   stale  (old cache)         -- GetValue, or IsChanged finding the same value --> cached
//   missing (read, not stored) -- stays quiet until the value is created, then reads again
template <class Scope, class T>
class CommonPermanentVariable : public Variable<T>, public PermanentValueListener {
public:
    explicit CommonPermanentVariable(const std::string& name) : _name(name) {}

    ~CommonPermanentVariable() override {
        if (_isCachedValueValid) {
            try {
                Scope::RemoveListener(_name, GetListenerPointer());
            } catch (const AssertionFailedException&) {
                // Reported already; a destructor cannot pass it on.
            }
        }
        ASSERT_NOTHROW(!_isCachedValueValid);
    }

    T GetValue() override {
        if (_isCachedValueValid) return _cachedValue;
        // A missing value was reported when it was read; until it exists a poll stays quiet
        // rather than filling the log every frame.
        if (_isMissing && !Scope::IsDefined(_name)) return _cachedValue;
        _cachedValue = ReadStored();
        _hasCachedValue = true;
        Register();
        return _cachedValue;
    }

    bool IsChanged() override {
        if (_isCachedValueValid) return false;
        if (_isMissing) return Scope::IsDefined(_name);
        // Exact comparison: a float NaN never equals, and so always reads again.
        if (_hasCachedValue && ReadStored() == _cachedValue) {
            Register();
            return !_isCachedValueValid;
        }
        return true;
    }

    void SetValue(T value) override {
        if (_isCachedValueValid && value == _cachedValue) return;
        // Replacing the stored value lets this listener go, which makes the cache stale.
        WriteStored(value);
        ASSERT(!_isCachedValueValid);
    }

    void OnValueChanged() override { _isCachedValueValid = false; }

    const std::string& GetName() const { return _name; }

protected:
    virtual T ReadStored() = 0;
    virtual void WriteStored(const T& value) = 0;

private:
    // The cache counts as valid only while the stored value holds this listener: a value that
    // does not exist (reported by the read) cannot hold it, and the variable then reads again
    // once the value is created instead of keeping a cache nobody will ever invalidate.
    void Register() {
        const int holders = GetReferenceCount();
        Scope::AddListener(_name, GetListenerPointer());
        _isCachedValueValid = GetReferenceCount() > holders;
        _isMissing = !_isCachedValueValid && !Scope::IsDefined(_name);
    }

    ObjectWeakPointer<PermanentValueListener> GetListenerPointer() {
        return ObjectWeakPointer<PermanentValueListener>(static_cast<PermanentValueListener*>(this));
    }

    std::string _name;
    T _cachedValue{};
    bool _isCachedValueValid = false;
    bool _hasCachedValue = false;
    // The last read found no stored value (and reported it).
    bool _isMissing = false;
};
