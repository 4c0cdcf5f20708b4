# Sourced by the build and test scripts: how many jobs to run at once. JOBS (a positive whole
# number) sets it, so a shared or small machine keeps cores for other work; every core otherwise.
jobs=${JOBS:-$(nproc)}
if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
  echo "JOBS must be a positive whole number, not \"$jobs\"" >&2
  exit 2
fi
