#!/usr/bin/env bash
# The bare-Debian-12 trial: a new Debian 12 (the minimal base, plus make) in a folder of its
# own, this tree's last commit copied in, and then what a new player does there:
#   1. `make play ARGS="--headless --frames 60"`: must install the game's build set and nothing
#      of the test set, build the game and run it;
#   2. `make deps-test` (what `make test` installs before it builds): adds the test set.
# Each step prints how many packages it installed. TRIAL_FULL=1 runs the whole `make test` as
# step 2 (a long run: the whole build, twice). Not part of `make test`.
#
# usage: scripts/bare-debian-trial.sh [FOLDER]    (default: a new folder under /tmp)
#   as root (it makes a chroot); needs mmdebstrap (`make bare-debian-trial` installs it) and
#   Debian's archive through this machine's apt sources. TRIAL_KEEP=1 keeps the folder.
set -euo pipefail

say() { printf 'bare-debian-trial: %s\n' "$*"; }
fail() { say "FAILED: $*"; exit 1; }

[ "$(id -u)" = 0 ] || fail "run it as root: it makes a chroot"
command -v mmdebstrap >/dev/null || fail "mmdebstrap is missing (apt-get install mmdebstrap)"
tree=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$tree" rev-parse --short HEAD)
work=${1:-$(mktemp -d /tmp/volley-bare-debian.XXXXXX)}
root="$work/root"
jobs=${JOBS:-2}
mounted=()

cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}"; done
  # Never remove through a mount that is still there (the bind of /dev above all).
  if findmnt -rn -o TARGET | grep -q "^$root/"; then
    say "left $work: something is still mounted under it"
  elif [ "${TRIAL_KEEP:-0}" = 0 ]; then
    rm -rf --one-file-system "$work"
  else
    say "kept $work"
  fi
}
trap cleanup EXIT

say "a bare Debian 12 in $root"
mkdir -p "$work"
mmdebstrap --quiet --mode=root --variant=minbase --include=make bookworm "$root" >"$work/mmdebstrap.log" 2>&1 ||
  { tail -20 "$work/mmdebstrap.log"; fail "mmdebstrap could not make the system"; }
for place in proc dev dev/pts; do
  case $place in
    proc) mount -t proc proc "$root/proc" ;;
    *) mount --bind "/$place" "$root/$place" ;;
  esac
  mounted+=("$root/$place")
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

say "the tree at $commit in /src/volley (git archive: the committed files only)"
mkdir -p "$root/src/volley"
git -C "$tree" archive HEAD | tar -x -C "$root/src/volley"

# What the new system holds, one package a line.
packages() { chroot "$root" dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }
in_chroot() {
  chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
    bash -c "cd /src/volley && $1"
}
# The packages a set of the Makefile names (deps-game or deps-test), from its dry run.
set_of() { in_chroot "make --no-print-directory $1 DRY_RUN=1" 2>&1 | sed -n "s/^deps: $2 ([^)]*): //p"; }

packages >"$work/base.txt"
say "the base system: $(wc -l <"$work/base.txt") packages, make among them"
read -r -a test_set <<<"$(set_of deps-test 'the test set')"
read -r -a build_set <<<"$(set_of deps-game "the game's build set")"
[ ${#test_set[@]} -gt 0 ] && [ ${#build_set[@]} -gt 0 ] || fail "the Makefile names no build set or no test set"
# What apt itself says the build set brings: the packages named and all they depend on and
# recommend. The test set shares a few of them (the server's HTTP library, say).
in_chroot "apt-get update -qq && apt-get install -s -y ${build_set[*]}" 2>/dev/null | awk '$1 == "Inst" { print $2 }' |
  sort >"$work/build-closure.txt"
[ -s "$work/build-closure.txt" ] || fail "apt cannot say what the build set brings"

say "step 1: make play ARGS=\"--headless --frames 60\" JOBS=$jobs (log: $work/play.log)"
start=$SECONDS
in_chroot "make play JOBS=$jobs ARGS='--headless --frames 60'" >"$work/play.log" 2>&1 ||
  { tail -30 "$work/play.log"; fail "make play failed in the bare system"; }
packages >"$work/after-play.txt"
installed=$(comm -13 "$work/base.txt" "$work/after-play.txt" | wc -l)
say "step 1: make play installed $installed packages (the build set names ${#build_set[@]}, the rest are what they" \
  "depend on and recommend), built and ran the game in $((SECONDS - start)) s"
grep -E '^deps: ' "$work/play.log" | sed 's/^/  /' | cut -c1-200
extra=$(comm -13 "$work/build-closure.txt" <(comm -13 "$work/base.txt" "$work/after-play.txt") | xargs)
[ -z "$extra" ] || fail "make play installed more than the build set brings: $extra"
leaked=()
shared=()
for p in "${test_set[@]}"; do
  grep -qx "$p" "$work/after-play.txt" || continue
  if grep -qx "$p" "$work/build-closure.txt"; then shared+=("$p"); else leaked+=("$p"); fi
done
[ ${#leaked[@]} -eq 0 ] || fail "make play installed test tools: ${leaked[*]}"
say "step 1: nothing beyond what the build set brings; of the test set's ${#test_set[@]} packages only" \
  "${shared[*]:-none} (which the build set brings itself)"

if [ "${TRIAL_FULL:-0}" != 0 ]; then
  step="make test JOBS=$jobs"
else
  step="make deps-test"
fi
say "step 2: $step (log: $work/test.log)"
start=$SECONDS
in_chroot "$step" >"$work/test.log" 2>&1 || { tail -30 "$work/test.log"; fail "$step failed in the bare system"; }
packages >"$work/after-test.txt"
added=$(comm -13 "$work/after-play.txt" "$work/after-test.txt" | wc -l)
missing=()
for p in "${test_set[@]}"; do grep -qx "$p" "$work/after-test.txt" || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] || fail "$step left the test set's ${missing[*]} uninstalled"
say "step 2: $step added $added packages, the whole test set among them, in $((SECONDS - start)) s"
say "passed"
