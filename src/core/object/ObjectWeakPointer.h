#pragma once
#include "core/report/NoThrowAssert.h"
#include "core/object/ObjectPointerBase.h"
#include "core/object/ObjectSmartPointer.h"

#include <cstddef>
#include <utility>

// The weak (observing) pointer. A set pointer holds exactly one weak link in its target's
// record; it never deletes the target, and it keeps the record alive after the target is gone,
// so a stale weak pointer touches the record, not the dead object. Dereferencing it then reports
// "_info->_hardLinkCount >= 0" (and yields null).
//
// Built from a raw pointer (explicit: ObjectWeakPointer<Control>(this)) or copied from any hard
// or weak pointer whose target type converts to T. A copy of a weak pointer to a gone target is
// another weak pointer to the gone target.
template <class T>
class ObjectWeakPointer : public ObjectPointerBase<T> {
public:
    ObjectWeakPointer() = default;
    ObjectWeakPointer(std::nullptr_t) {}
    explicit ObjectWeakPointer(T* object) { Observe(object); }

    ObjectWeakPointer(const ObjectWeakPointer& copy) : ObjectPointerBase<T>() { CopyLink(copy); }
    // From any pointer, hard or weak.
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    ObjectWeakPointer(const ObjectPointerBase<U>& copy) {
        CopyLink(copy);
    }

    ObjectWeakPointer(ObjectWeakPointer&& other) noexcept : ObjectPointerBase<T>() {
        _object = other._object;
        _info = other._info;
        other._object = nullptr;
        other._info = nullptr;
    }

    ~ObjectWeakPointer() { Release(); }

    ObjectWeakPointer& operator=(const ObjectWeakPointer& copy) { return Assign(copy); }
    // A move hands the link over: the same counts as a copy followed by the source's release.
    ObjectWeakPointer& operator=(ObjectWeakPointer&& other) noexcept {
        if (_info == other._info) {
            OBJECT_CHECK_NOTHROW(_object == other._object);
            return *this;
        }
        Release();
        _object = other._object;
        _info = other._info;
        other._object = nullptr;
        other._info = nullptr;
        return *this;
    }
    // From any pointer, hard or weak.
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    ObjectWeakPointer& operator=(const ObjectPointerBase<U>& copy) {
        return Assign(copy);
    }

    // A new weak pointer of type U to the same object; empty when this is empty. A gone target
    // reports "_info->_hardLinkCount >= 0" and a target that is not a U "object != NULL"; both
    // give an empty pointer.
    template <class U>
    ObjectWeakPointer<U> Cast() const;

protected:
    // Named plainly, so the reports carry the same expressions as the non-template code.
    using ObjectPointerBase<T>::_object;
    using ObjectPointerBase<T>::_info;

    template <class>
    friend class ObjectSmartPointer;
    template <class>
    friend class ObjectWeakPointer;
    template <class>
    friend class UsingPointer;

private:
    OBJECT_POINTER_INLINE void Observe(T* object);
    template <class U>
    OBJECT_POINTER_INLINE void CopyLink(const ObjectPointerBase<U>& copy);
    template <class U>
    OBJECT_POINTER_INLINE ObjectWeakPointer& Assign(const ObjectPointerBase<U>& copy);
    // Drops this pointer's weak link; frees the record when it was the last and the target is
    // gone. Runs inside destructors, so its checks never throw.
    OBJECT_POINTER_INLINE void Release() noexcept;
};

template <class T>
void ObjectWeakPointer<T>::Observe(T* object) {
    if (object == nullptr) return;
    _object = object;
    _info = static_cast<const Object*>(object)->GetLinkInfo();
    OBJECT_CHECK(_info != NULL);
    if (_info == nullptr) {
        _object = nullptr;
        return;
    }
    OBJECT_CHECK(_info->_hardLinkCount >= 0);
    OBJECT_CHECK(_info->_weakLinkCount >= 0);
    ++_info->_weakLinkCount;
    OBJECT_CHECK(_info->_weakLinkCount > 0);
}

template <class T>
template <class U>
void ObjectWeakPointer<T>::CopyLink(const ObjectPointerBase<U>& copy) {
    if (copy._object == nullptr) {
        OBJECT_CHECK(copy._info == NULL);
        _object = nullptr;
        _info = nullptr;
        return;
    }
    OBJECT_CHECK(copy._info != NULL);
    if (copy._info == nullptr) {
        _object = nullptr;
        _info = nullptr;
        return;
    }
    OBJECT_CHECK(copy._info->_weakLinkCount >= 0);
    // The target may be gone: the conversion to T* must not read it, which holds for every
    // base except a virtual one (only Object is a virtual base in the engine's class tree).
    _object = copy._object;
    _info = copy._info;
    ++_info->_weakLinkCount;
    OBJECT_CHECK(_info->_weakLinkCount > 0);
}

template <class T>
template <class U>
ObjectWeakPointer<T>& ObjectWeakPointer<T>::Assign(const ObjectPointerBase<U>& copy) {
    if (_info == copy._info) {
        OBJECT_CHECK(_object == static_cast<T*>(copy._object));
        return *this;
    }
    // New link first, as for the hard pointer: the source stays valid whatever the release does.
    ObjectWeakPointer old(std::move(*this));
    CopyLink(copy);
    return *this;  // old releases its link here
}

template <class T>
void ObjectWeakPointer<T>::Release() noexcept {
    if (_info == nullptr) return;
    OBJECT_CHECK_NOTHROW(_info->_weakLinkCount > 0);
    --_info->_weakLinkCount;
    if (_info->_weakLinkCount == 0 && _info->_hardLinkCount == -1) Object::ReleaseGoneRecord(_info);
}

template <class T>
template <class U>
ObjectWeakPointer<U> ObjectWeakPointer<T>::Cast() const {
    if (_object == nullptr) return ObjectWeakPointer<U>();
    OBJECT_CHECK(_info != NULL);
    if (_info == nullptr) return ObjectWeakPointer<U>();
    OBJECT_CHECK(_info->_hardLinkCount >= 0);
    // A gone target's type can no longer be read.
    if (_info->_hardLinkCount < 0) return ObjectWeakPointer<U>();
    U* object = dynamic_cast<U*>(_object);
    OBJECT_CHECK(object != NULL);
    return ObjectWeakPointer<U>(object);
}
