#pragma once
#include "core/report/AssertionFailedException.h"
#include "core/object/ObjectPointerBase.h"
#include "core/object/ObjectWeakPointer.h"

#include <cstddef>
#include <utility>

// How a UsingPointer starts and stops using its target. Each target counts its users itself
// and decides what the first and the last user mean (upload or load, unload or notification).
//
// The primary template calls AddUser / RemoveUser (Animation, PermanentValueListener).
// A family with other operations specialises it for every class that derives from its base,
// in its own header, before any UsingPointer of that family is used; textures do so:
//
//   template <class T>
//   struct UsingTraits<T, std::enable_if_t<std::is_base_of<Texture, T>::value>> {
//       static void StartUsing(T& target) { target.Use(); }
//       static void StopUsing(T& target) { target.Release(); }
//   };
//
// (The second parameter exists only for such family-wide specialisations.)
template <class T, class Enable = void>
struct UsingTraits {
    static void StartUsing(T& target) { target.AddUser(); }
    static void StopUsing(T& target) { target.RemoveUser(); }
};

// A weak pointer that keeps its target in use: it starts using the target when it begins to
// point at it and stops when it lets it go, so holding the pointer and using the resource are
// the same thing. It does not own the target; the owner holds hard pointers.
//
// Reassignment stops the old target before it starts the new one (a texture that loses its
// last user is unloaded before the next is uploaded); reassigning to the same target makes no
// call at all. The calls go through the weak pointer's checked dereference, so a target that
// is already gone is reported and not called.
template <class T>
class UsingPointer {
public:
    UsingPointer() = default;
    UsingPointer(std::nullptr_t) {}
    // From any hard or weak pointer whose target type converts to T.
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    UsingPointer(const ObjectPointerBase<U>& pointer) : _pointer(pointer) {
        StartUsing();
    }
    UsingPointer(const UsingPointer& other) : _pointer(other._pointer) { StartUsing(); }
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    UsingPointer(const UsingPointer<U>& other) : _pointer(other._pointer) {
        StartUsing();
    }

    // A destructor cannot throw: inside a catch scope a failed check of the stop call is
    // logged and the pointer still lets its target go.
    ~UsingPointer() {
        if (_pointer._object == nullptr) return;
        try {
            if (T* target = Target()) UsingTraits<T>::StopUsing(*target);
        } catch (const AssertionFailedException&) {
        }
        _pointer = ObjectWeakPointer<T>();
    }

    template <class U, EnableIfPointerConvertible<U, T> = 0>
    UsingPointer& operator=(const ObjectPointerBase<U>& pointer) {
        return Assign(ObjectWeakPointer<T>(pointer));
    }
    UsingPointer& operator=(const UsingPointer& other) { return Assign(other._pointer); }
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    UsingPointer& operator=(const UsingPointer<U>& other) {
        return Assign(ObjectWeakPointer<T>(other._pointer));
    }

    // A temporary weak pointer to the target, dereferenced in turn by the caller's "->".
    ObjectWeakPointer<T> operator->() const {
        ASSERT(_pointer != NULL);
        return _pointer;
    }

    bool operator==(const T* second) const {
        ASSERT(second == NULL);
        return _pointer._object == nullptr;
    }

    bool operator!=(const T* second) const {
        ASSERT(second == NULL);
        return _pointer._object != nullptr;
    }

private:
    template <class>
    friend class UsingPointer;

    // The live target through the checked dereference, or null after its report.
    T* Target() const { return _pointer.operator->(); }

    void StartUsing() {
        if (_pointer._object == nullptr) return;
        if (T* target = Target()) UsingTraits<T>::StartUsing(*target);
    }

    // incoming is a copy, taken before anything is stopped: stopping the old target may
    // release whatever held the pointer we were given.
    UsingPointer& Assign(ObjectWeakPointer<T> incoming) {
        if (_pointer._object == incoming._object) return *this;
        if (_pointer != NULL) {
            if (T* target = Target()) UsingTraits<T>::StopUsing(*target);
        }
        _pointer = std::move(incoming);
        StartUsing();
        return *this;
    }

    ObjectWeakPointer<T> _pointer;
};
