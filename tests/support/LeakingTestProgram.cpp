// A test program whose one case passes and loses a block: the leak check at its exit must fail it
// (tests/support/run_gtest_program_test.sh).
#include <gtest/gtest.h>

namespace {

int* volatile held = nullptr;

}  // namespace

TEST(LeakingTestProgram, PassesAndLosesABlock) {
    held = new int[16];
    held = nullptr;
    SUCCEED();
}
