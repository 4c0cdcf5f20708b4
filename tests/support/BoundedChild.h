#pragma once
#include <functional>
#include <string>

// Runs work that might hang or crash the test program (a script that never returns, should its
// watchdog fail) in a forked child, so a fault is a failed test and not a stuck or dead run. The
// child's answer is the text the body returns; a child that does not finish within the limit (far
// beyond what a busy machine needs; only a hang reaches it) is killed and answers "(hung)", one
// that ends without answering "(crashed)".
std::string RunInBoundedChild(const std::function<std::string()>& body, int limitSeconds = 120);
