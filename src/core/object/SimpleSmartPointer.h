#pragma once
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"

// A reference-linked owning pointer for plain classes outside the object model. All copies of
// one pointer form a circular doubly linked ring; each copy joins right after the copy it was
// made from, and the last copy to leave deletes the object with the ordinary delete.
//
// A copy of a pointer with no object has all three fields null and does nothing when it goes.
template <class T>
class SimpleSmartPointer {
public:
    explicit SimpleSmartPointer(T* object) : _prev(this), _next(this), _object(object) { ASSERT(object != NULL); }

    SimpleSmartPointer(const SimpleSmartPointer& other) { JoinAfter(other); }

    ~SimpleSmartPointer() { Leave(); }

    SimpleSmartPointer& operator=(const SimpleSmartPointer& other) {
        if (_object == other._object) return *this;
        // Hold the new object before leaving the old ring: the old object, deleted when this was
        // its last copy, may own the very pointer we copy from (node = node->next).
        SimpleSmartPointer keeper(other);
        Leave();
        JoinAfter(keeper);
        return *this;
    }

    T* operator->() const {
        ASSERT(_object != NULL);
        return _object;
    }

private:
    void JoinAfter(const SimpleSmartPointer& other) {
        if (other._object == nullptr) {
            _prev = _next = nullptr;
            _object = nullptr;
            return;
        }
        _prev = &other;
        _next = other._next;
        _object = other._object;
        other._next = this;
        _next->_prev = this;
    }

    // Leaves the ring, deleting the object when this is its last copy. The fields are left as
    // they are; the caller overwrites or discards them.
    void Leave() noexcept {
        if (_object == nullptr) return;
        if (_next == this) {
            ASSERT_NOTHROW(_prev == this);
            delete _object;
            return;
        }
        ASSERT_NOTHROW(_prev != this);
        _next->_prev = _prev;
        _prev->_next = _next;
    }

    // Mutable: copying from a const pointer links the new copy into its ring.
    mutable const SimpleSmartPointer* _prev;
    mutable const SimpleSmartPointer* _next;
    T* _object;
};
