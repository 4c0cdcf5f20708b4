#pragma once

// Raises the process-wide catch-scope depth for its lifetime. While the depth is at least 1
// a failed check throws AssertionFailedException instead of carrying on.
//
//   try { AssertionCatchScope scope; DoGuardedWork(); }
//   catch (AssertionFailedException&) { Recover(); }
class AssertionCatchScope {
public:
    AssertionCatchScope();
    ~AssertionCatchScope();
    AssertionCatchScope(const AssertionCatchScope&) = delete;
    AssertionCatchScope& operator=(const AssertionCatchScope&) = delete;

    // The current depth; halts the thread on a negative depth (a broken invariant).
    static int Depth();
};
