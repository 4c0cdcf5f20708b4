#pragma once
#include "core/object/ObjectPointerBase.h"
#include "core/report/ReportError.h"

// The engine's pointers compare with NULL only. The XML lists need identity tests (is this
// neighbour me, is this the tail barrier); these read the target without a report when the
// pointer is empty.
template <class T>
T* XmlRaw(const ObjectPointerBase<T>& pointer) {
    return pointer != NULL ? pointer.operator->() : nullptr;
}

// A check whose report text is given apart from the condition, for conditions that compare
// pointers by identity but are reported in the words of the list they guard.
// Both report through the object layer's cold path (see Poolable.h), so a check in the reader's
// loops costs a compare and a branch never taken.
#define XML_CHECK(condition, text)                                                                                     \
    (__builtin_expect(static_cast<bool>(condition), 1) ? (void)0 : ReportFailedCheck((text), __FILE__, __LINE__))
// Spelled out rather than forwarded to OBJECT_CHECK: a forwarded argument would be macro-expanded
// before it is turned into the report text (NULL would read as the compiler's null).
#define XML_ASSERT(...)                                                                                                \
    (__builtin_expect(static_cast<bool>(__VA_ARGS__), 1) ? (void)0                                                     \
                                                         : ReportFailedCheck(#__VA_ARGS__, __FILE__, __LINE__))
