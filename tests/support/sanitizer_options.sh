# The sanitizers' settings of test.sh's runs (sourced). Leak detection stays on: a block of ours
# lost at exit fails its test. The few system libraries that drop a block for good are suppressed
# by library in lsan.supp beside this file.
sanitizer_support=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$sanitizer_support/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
