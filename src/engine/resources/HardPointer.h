#pragma once
#include "core/object/Object.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/object/ObjectWeakPointer.h"

#include <utility>

// An owning pointer to the target of a weak pointer, or an empty one when the weak pointer is
// empty or its target is gone (neither is reported: for a registry of weak entries both are
// ordinary). The pointer classes offer no such conversion, so these two helpers reach their
// link record the way the pointers themselves do.
namespace hardpointer_detail {

template <class T>
struct WeakPeek : ObjectWeakPointer<T> {
    explicit WeakPeek(const ObjectWeakPointer<T>& weak) : ObjectWeakPointer<T>(weak) {}
    T* Live() const {
        if (this->_object == nullptr || this->_info == nullptr || this->_info->_hardLinkCount <= 0) return nullptr;
        return this->_object;
    }
};

template <class T>
struct Linker : ObjectSmartPointer<T> {
    explicit Linker(T* live) {
        this->_object = live;
        this->_info = static_cast<const Object*>(live)->GetLinkInfo();
        ++this->_info->_hardLinkCount;
    }
};

}  // namespace hardpointer_detail

template <class T>
ObjectSmartPointer<T> HardPointerFrom(const ObjectWeakPointer<T>& weak) {
    T* live = hardpointer_detail::WeakPeek<T>(weak).Live();
    if (live == nullptr) return ObjectSmartPointer<T>();
    hardpointer_detail::Linker<T> linker(live);
    return ObjectSmartPointer<T>(std::move(static_cast<ObjectSmartPointer<T>&>(linker)));
}
