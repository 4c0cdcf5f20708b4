#!/usr/bin/env bash
# The test runner (run_gtest_program.sh) under test.sh's sanitizer settings: a program that loses a
# block fails at once, while one that ends on the leak check's own tracer crash after its cases
# all passed runs once more and passes when that run passes; twice, after a failed case beside
# passing ones, or after a leak the check reported, it fails without that second run.
#   run_gtest_program_test.sh <a sanitized test program that loses a block>
set -u
support=$(cd "$(dirname "$0")" && pwd)
runner=$support/run_gtest_program.sh
leaking=$1
source "$support/sanitizer_options.sh"
tmp=$(mktemp -d) || exit 1
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

said=$("$runner" "$leaking" 2>&1)
status=$?
[[ $status -ne 0 ]] || fail "a program that loses a block passed"
grep -q 'LeakSanitizer: detected memory leaks' <<<"$said" || fail "no leak was reported: $said"
! grep -q 'runs once more' <<<"$said" || fail "a program that loses a block ran once more"

# A stand-in for a test program: its runs count in $tmp/<name>.runs; each prints the cases'
# summary "$summary" (GoogleTest's own lines, "\n" between them), the first $crashes end on the
# tracer's fatal error after it, and with $leak=yes the leak check reports a lost block first.
fake() {
  local name=$1 crashes=$2 summary=$3 leak=$4
  cat > "$tmp/$name" <<FAKE
#!/usr/bin/env bash
if [[ \$1 == --gtest_list_tests ]]; then printf 'Fake.\n  Passes\n  Fails\n'; exit 0; fi
runs=\$(( \$(cat "$tmp/$name.runs" 2>/dev/null || echo 0) + 1 ))
echo "\$runs" > "$tmp/$name.runs"
printf '%b\n' "$summary"
if (( runs <= $crashes )); then
  if [[ $leak == yes ]]; then
    echo "==4711==ERROR: LeakSanitizer: detected memory leaks" >&2
    echo "Direct leak of 64 byte(s) in 1 object(s) allocated from:" >&2
  fi
  echo "Tracer caught signal 11: addr=0x0 pc=0x7f0000000000 sp=0x7f0000001000" >&2
  echo "==4711==LeakSanitizer has encountered a fatal error." >&2
  echo "==4711==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)" >&2
  exit 134
fi
exit 0
FAKE
  chmod +x "$tmp/$name"
}
passed='[  PASSED  ] 2 tests.'
# A run where one case failed and the others passed, as GoogleTest sums it up.
one_failed='[  PASSED  ] 1 test.\n[  FAILED  ] 1 test, listed below:\n[  FAILED  ] Fake.Fails\n\n 1 FAILED TEST'
cases=(
  # name | tracer crashes | cases' summary | a leak reported | expected status (1: any failure) | run once more
  "once|1|$passed|no|0|yes"
  "twice|2|$passed|no|1|yes"
  "after a failed case|1|$one_failed|no|1|no"
  "after a reported leak|1|$passed|yes|1|no"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name crashes summary leak expected again <<<"$case"
  file=${name// /_}
  fake "$file" "$crashes" "$summary" "$leak"
  said=$("$runner" "$tmp/$file" 2>&1)
  status=$?
  if [[ $expected == 0 ]]; then
    [[ $status -eq 0 ]] || fail "$name: status $status, not 0: $said"
  else
    [[ $status -ne 0 ]] || fail "$name: the runner passed: $said"
  fi
  ran_again=no
  grep -q 'runs once more' <<<"$said" && ran_again=yes
  [[ $ran_again == "$again" ]] || fail "$name: ran once more: $ran_again, not $again"
done
(( failed == 0 )) && echo "the runner fails a lost block at once and runs a program again only after the tracer's crash"
exit "$failed"
