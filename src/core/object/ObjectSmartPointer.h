#pragma once
#include "core/report/NoThrowAssert.h"
#include "core/object/ObjectPointerBase.h"

#include <cstddef>
#include <cstdint>
#include <utility>

// The hard (owning) pointer. A set pointer holds exactly one hard link in its target's record;
// when the last hard link goes, the target is deleted through Object's virtual destructor.
//
//   ObjectSmartPointer<XmlNode> node(new XmlElement(...));   // adoption: once, right after new
//   ObjectSmartPointer<XmlNode> copy = node;                 // one more hard link
//   ObjectSmartPointer<XmlElement> e = node.Cast<XmlElement>();
//
// Adoption from a raw pointer is explicit, because it is an act of ownership: an object that a
// hard pointer already owns must not be adopted a second time ("_info->_hardLinkCount == 0").
// Upcasts between pointer types are implicit; downcasts go through IsCastable and Cast.
template <class T>
class ObjectSmartPointer : public ObjectPointerBase<T> {
public:
    ObjectSmartPointer() = default;
    ObjectSmartPointer(std::nullptr_t) {}
    explicit ObjectSmartPointer(T* object) { Adopt(object); }

    ObjectSmartPointer(const ObjectSmartPointer& copy) : ObjectPointerBase<T>() { CopyLink(copy); }
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    ObjectSmartPointer(const ObjectSmartPointer<U>& copy) {
        CopyLink(copy);
    }

    // A move hands the link over: no count changes, the source is left empty.
    ObjectSmartPointer(ObjectSmartPointer&& other) noexcept : ObjectPointerBase<T>() { Steal(other); }
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    ObjectSmartPointer(ObjectSmartPointer<U>&& other) noexcept {
        Steal(other);
    }

    ~ObjectSmartPointer() { Release(); }

    ObjectSmartPointer& operator=(const ObjectSmartPointer& copy) { return Assign(copy); }
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    ObjectSmartPointer& operator=(const ObjectSmartPointer<U>& copy) {
        return Assign(copy);
    }
    ObjectSmartPointer& operator=(ObjectSmartPointer&& other) { return MoveAssign(other); }
    template <class U, EnableIfPointerConvertible<U, T> = 0>
    ObjectSmartPointer& operator=(ObjectSmartPointer<U>&& other) {
        return MoveAssign(other);
    }

    // A new hard pointer of type U to the same object, holding one more hard link; empty when
    // this is empty. A target that is not a U reports "object != NULL" and gives an empty
    // pointer with the count unchanged.
    template <class U>
    ObjectSmartPointer<U> Cast() const;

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
    OBJECT_POINTER_INLINE void Adopt(T* object);
    template <class U>
    OBJECT_POINTER_INLINE void CopyLink(const ObjectSmartPointer<U>& copy);
    template <class U>
    OBJECT_POINTER_INLINE void Steal(ObjectSmartPointer<U>& other) noexcept;
    template <class U>
    OBJECT_POINTER_INLINE ObjectSmartPointer& Assign(const ObjectSmartPointer<U>& copy);
    template <class U>
    OBJECT_POINTER_INLINE ObjectSmartPointer& MoveAssign(ObjectSmartPointer<U>& other);
    // Drops this pointer's hard link; deletes the target when it was the last. Runs inside
    // destructors, so its checks never throw. The fields are left as they are.
    OBJECT_POINTER_INLINE void Release() noexcept;
};

template <class T>
void ObjectSmartPointer<T>::Adopt(T* object) {
    if (object == nullptr) return;
    _object = object;
    _info = static_cast<const Object*>(object)->GetLinkInfo();
    OBJECT_CHECK(_info != NULL);
    if (_info == nullptr) {  // a destroyed object: stay empty rather than count in nothing
        _object = nullptr;
        return;
    }
    OBJECT_CHECK(_info->_hardLinkCount == 0);
    ++_info->_hardLinkCount;
    OBJECT_CHECK(_info->_hardLinkCount > 0);
}

template <class T>
template <class U>
void ObjectSmartPointer<T>::CopyLink(const ObjectSmartPointer<U>& copy) {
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
    OBJECT_CHECK(copy._info->_hardLinkCount >= 0);
    _object = copy._object;
    _info = copy._info;
    ++_info->_hardLinkCount;
    OBJECT_CHECK(_info->_hardLinkCount > 0);
}

template <class T>
template <class U>
void ObjectSmartPointer<T>::Steal(ObjectSmartPointer<U>& other) noexcept {
    _object = other._object;
    _info = other._info;
    other._object = nullptr;
    other._info = nullptr;
}

template <class T>
template <class U>
ObjectSmartPointer<T>& ObjectSmartPointer<T>::Assign(const ObjectSmartPointer<U>& copy) {
    T* const incoming = copy._object;
    if (_object == incoming) {
        OBJECT_CHECK(_info == copy._info);
        return *this;
    }
    OBJECT_CHECK(_info != copy._info);
    // The new link is taken before the old one is dropped: the old target may own the very
    // pointer we copy from (node = node->next), and releasing it first would free the source.
    ObjectSmartPointer old(std::move(*this));
    CopyLink(copy);
    return *this;  // old releases its link here
}

template <class T>
template <class U>
ObjectSmartPointer<T>& ObjectSmartPointer<T>::MoveAssign(ObjectSmartPointer<U>& other) {
    T* const incoming = other._object;
    if (_object == incoming) {
        OBJECT_CHECK(_info == other._info);
        return *this;
    }
    OBJECT_CHECK(_info != other._info);
    ObjectSmartPointer old(std::move(*this));
    Steal(other);
    return *this;
}

template <class T>
void ObjectSmartPointer<T>::Release() noexcept {
    if (_object == nullptr) {
        OBJECT_CHECK_NOTHROW(_info == NULL);
        return;
    }
    OBJECT_CHECK_NOTHROW(_info != NULL);
    if (_info == nullptr) return;
    OBJECT_CHECK_NOTHROW(_info->_hardLinkCount > 0);
    --_info->_hardLinkCount;
    // Object's destructor finds the count 0 and frees the record or leaves it to weak links.
    if (_info->_hardLinkCount == 0) delete static_cast<Object*>(_object);
}

template <class T>
template <class U>
ObjectSmartPointer<U> ObjectSmartPointer<T>::Cast() const {
    if (_object == nullptr) return ObjectSmartPointer<U>();
    U* object = dynamic_cast<U*>(_object);
    OBJECT_CHECK(object != NULL);
    OBJECT_CHECK(_info != NULL);
    if (_info == nullptr) return ObjectSmartPointer<U>();
    // Adoption wants a zero count, so the object is lent one for the moment of adoption; the
    // count never passes through a release, so nothing can be deleted in between.
    const std::int32_t prevHardLinkCount = _info->_hardLinkCount;
    OBJECT_CHECK(prevHardLinkCount > 0);
    _info->_hardLinkCount = 0;
    ObjectSmartPointer<U> result(object);
    OBJECT_CHECK(_info->_hardLinkCount == 1);
    _info->_hardLinkCount += prevHardLinkCount;
    OBJECT_CHECK(_info->_hardLinkCount > 0);
    return result;
}
