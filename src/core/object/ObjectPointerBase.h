#pragma once
#include "core/object/LinkInfo.h"
#include "core/object/Object.h"
#include "core/report/ReportError.h"

#include <type_traits>

// The pointer operations are a few loads, a count change and checks whose reports are cold calls;
// they are forced inline so that building and freeing a tree does not pay a call per link.
#define OBJECT_POINTER_INLINE __attribute__((always_inline)) inline

template <class T>
class ObjectSmartPointer;
template <class T>
class ObjectWeakPointer;
template <class T>
class UsingPointer;

// What the hard and the weak pointer share: the target and its link record, the checked
// dereference, the run-time type test and comparison with NULL.
//
// A pointer is empty (_object and _info null) or set (both non-null). A weak pointer is not
// cleared when its target dies: _object keeps the old address and _info the record, whose
// _hardLinkCount is then -1. Only the link counts tell a gone target apart.
//
// Comparison is offered with NULL only (p == NULL, p != NULL); comparing with any other
// pointer reports "second == NULL" and then compares with null all the same.
template <class T>
class ObjectPointerBase {
public:
    // The target. Reports an empty pointer or a gone target and then returns null, never the
    // address of a dead object, so misuse stops at once instead of reading a reused block.
    OBJECT_POINTER_INLINE T* operator->() const {
        OBJECT_CHECK(_object != NULL);
        OBJECT_CHECK(_info != NULL);
        if (_info == nullptr) return nullptr;
        OBJECT_CHECK(_info->_hardLinkCount >= 0);
        if (_info->_hardLinkCount < 0) return nullptr;
        return _object;
    }

    // The target, or null when the pointer is empty or its target is gone, without a report:
    // for code that only looks (the search that says where a faulty element stands).
    T* GetIfAlive() const { return _info != nullptr && _info->_hardLinkCount >= 0 ? _object : nullptr; }

    // True when empty; otherwise whether the target's complete type derives from U.
    // A gone target is reported and answers false (its type can no longer be read).
    template <class U>
    bool IsCastable() const {
        if (_object == nullptr) return true;
        OBJECT_CHECK(_info != NULL);
        if (_info == nullptr) return false;
        OBJECT_CHECK(_info->_hardLinkCount >= 0);
        if (_info->_hardLinkCount < 0) return false;
        return dynamic_cast<U*>(_object) != nullptr;
    }

    bool operator==(const T* second) const {
        OBJECT_CHECK(second == NULL);
        return _object == nullptr;
    }

    bool operator!=(const T* second) const {
        OBJECT_CHECK(second == NULL);
        return _object != nullptr;
    }

protected:
    // Only the two pointer kinds are made: a bare base copy would hold a target uncounted.
    ObjectPointerBase() : _object(nullptr), _info(nullptr) {}
    ObjectPointerBase(const ObjectPointerBase&) = default;
    ObjectPointerBase& operator=(const ObjectPointerBase&) = default;
    ~ObjectPointerBase() = default;

    T* _object;
    LinkInfo* _info;

    // Copies and conversions between pointer kinds and target types read each other's fields.
    template <class>
    friend class ObjectPointerBase;
    template <class>
    friend class ObjectSmartPointer;
    template <class>
    friend class ObjectWeakPointer;
    template <class>
    friend class UsingPointer;
};

// U* converts to T* implicitly (U is T or derives from it): the condition of every converting
// copy between pointers.
template <class U, class T>
using EnableIfPointerConvertible = std::enable_if_t<std::is_convertible<U*, T*>::value, int>;
