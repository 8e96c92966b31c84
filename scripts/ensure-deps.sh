#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing,
# so that `make play` and `make test` work on a fresh Debian 12 machine.
#
# usage: ensure-deps.sh [--optional "PKG..."] PKG...
#   Required packages that are missing are installed with apt-get (as root, else
#   through sudo); without either, the exact command is printed and we fail.
#   Optional packages are installed along with them, but never cause an install,
#   or a failure, by themselves.
#   DRY_RUN=1 prints what would be installed and how, and changes nothing.
set -euo pipefail

optional=()
if [ "${1:-}" = "--optional" ]; then
  read -r -a optional <<<"${2:-}"
  shift 2
fi
required=("$@")

say() { printf 'deps: %s\n' "$*" >&2; }

if ! command -v dpkg-query >/dev/null 2>&1; then
  say "not a Debian system; make sure these are installed: ${required[*]} ${optional[*]}"
  exit 0
fi

installed() {
  [ "$(dpkg-query -W -f='${Status}' "$1" 2>/dev/null)" = "install ok installed" ]
}

missing_required=()
for p in "${required[@]}"; do installed "$p" || missing_required+=("$p"); done
missing_optional=()
for p in "${optional[@]}"; do installed "$p" || missing_optional+=("$p"); done

if [ ${#missing_required[@]} -eq 0 ]; then
  [ ${#missing_optional[@]} -eq 0 ] || say "optional, not installed: ${missing_optional[*]}"
  [ "${DRY_RUN:-0}" = 0 ] || say "all required packages are installed; nothing to do"
  exit 0
fi

to_install=("${missing_required[@]}" "${missing_optional[@]}")
say "missing: ${to_install[*]}"

if [ "$(id -u)" = 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  say "not root and no sudo; install them as root with:"
  printf '  apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y %s\n' "${to_install[*]}" >&2
  exit 1
fi

apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

if [ "${DRY_RUN:-0}" != 0 ]; then
  say "would run: ${apt[*]} update"
  say "would run: ${apt[*]} install -y ${to_install[*]}"
  exit 0
fi

say "running: ${apt[*]} update"
"${apt[@]}" update </dev/null
say "running: ${apt[*]} install -y ${to_install[*]}"
if ! "${apt[@]}" install -y "${to_install[@]}" </dev/null; then
  # An optional package that the archive lacks must not block the build.
  [ ${#missing_optional[@]} -ne 0 ] || exit 1
  say "retrying without the optional packages"
  "${apt[@]}" install -y "${missing_required[@]}" </dev/null
fi

still_missing=()
for p in "${missing_required[@]}"; do installed "$p" || still_missing+=("$p"); done
if [ ${#still_missing[@]} -ne 0 ]; then
  say "still missing after apt-get: ${still_missing[*]}"
  exit 1
fi
