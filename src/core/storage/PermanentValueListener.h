#pragma once
#include "core/object/Interface.h"

// An object that caches a stored value. Every value that holds the listener (through a
// UsingPointer) counts as one user; when the last one lets go, the cache is out of date and
// OnValueChanged tells the listener so.
class PermanentValueListener : public Interface {
public:
    PermanentValueListener() = default;
    // The listener must have been let go by every value first: a value still holding it would
    // call into a dead object.
    ~PermanentValueListener() override;

    virtual void OnValueChanged() = 0;

    // The UsingPointer protocol: one call each time a holder takes or releases the listener.
    void AddUser();
    void RemoveUser();

    int GetReferenceCount() const { return _referenceCount; }

private:
    int _referenceCount = 0;
};
