#pragma once
#include "core/ObjectPointerBase.h"
#include "core/ReportError.h"

// The engine's pointers compare with NULL only. The XML lists need identity tests (is this
// neighbour me, is this the tail barrier); these read the target without a report when the
// pointer is empty.
template <class T>
T* XmlRaw(const ObjectPointerBase<T>& pointer) {
    return pointer != NULL ? pointer.operator->() : nullptr;
}

// A check whose report text is given apart from the condition, for conditions that compare
// pointers by identity but are reported in the words of the list they guard.
#define XML_CHECK(condition, text) \
    ((condition) ? (void)0 : ReportError("Assertion failed", (text), __FILE__, __LINE__))
