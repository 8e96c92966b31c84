#!/usr/bin/env bash
# Runs one libFuzzer target of build-fuzz/ in one of two ways:
#   fuzz-run.sh BUILD_FUZZ TARGET explore LIBFUZZER_FLAGS...   open-ended (make fuzz)
#   fuzz-run.sh BUILD_FUZZ TARGET fixed   LIBFUZZER_FLAGS...   repeatable (make fuzz-ci)
# Both first read every kept finding (fuzz/regressions/TARGET/) and the corpus the game made
# (BUILD_FUZZ/corpus/TARGET/); new inputs go to a scratch corpus, never into the kept ones.
# A failing input is kept under BUILD_FUZZ/findings/TARGET/ and the run fails with its path.
set -euo pipefail
build=$1 target=$2 mode=$3
shift 3
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$build/fuzz/${target}_fuzz
regressions=$top/fuzz/regressions/$target
made=$build/corpus/$target
scratch=$build/work/$target
findings=$build/findings/$target
log=$build/$target.log

[ -x "$program" ] || { echo "fuzz $target: $program is not built" >&2; exit 1; }
rm -rf "$scratch"
mkdir -p "$scratch" "$findings" "$regressions"

# The kept findings one by one first: a failure there names the input that came back.
mapfile -t kept < <(find "$regressions" -type f ! -name 'README*' | sort)
if [ "${#kept[@]}" -gt 0 ]; then
  if ! "$program" -timeout=10 "${kept[@]}" > "$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz $target: FAILED on a kept finding of fuzz/regressions/$target/ (see above)"
    exit 1
  fi
  echo "fuzz $target: ${#kept[@]} kept findings pass"
fi

case $mode in
  explore) echo "fuzz $target: exploring ($*)" ;;
  fixed)   echo "fuzz $target: fixed run ($*)" ;;
  *) echo "fuzz-run.sh: unknown mode $mode" >&2; exit 2 ;;
esac
if "$program" "$@" -timeout=10 -artifact_prefix="$findings/" "$scratch" "$made" "$regressions" > "$log" 2>&1; then
  grep -E '^Done [0-9]+ runs' "$log" || tail -n 3 "$log"
else
  tail -n 60 "$log"
  echo "fuzz $target: FAILED (input kept in $findings/; once fixed, copy it to fuzz/regressions/$target/)"
  exit 1
fi
