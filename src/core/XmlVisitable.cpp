/*
 * Destruction asserts, without throwing, that the node was visited.
 */
#include "core/XmlVisitable.h"

#include "core/NoThrowAssert.h"

XmlVisitable::~XmlVisitable() { ASSERT_NOTHROW(_isVisited); }
