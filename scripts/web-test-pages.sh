# Shared by the browser tests (sourced): the addresses of the test pages and what their
# reports say. The sourcing script sets $page_base (the page's address, ".../volley.html")
# and $work (its folder, with reports/ in it).

urlencode() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(sys.argv[1], safe=""))' "$1"; }
page() {  # page NAME ARGS [NEXT_URL [EXTRA_QUERY]]
  local url="$page_base?report=$1&args=$(urlencode "$2")"
  [ -z "${3:-}" ] || url="$url&next=$(urlencode "$3")"
  printf '%s%s\n' "$url" "${4:-}"
}
report() {  # report NAME FIELD: a field of a page's report, or nothing
  python3 - "$work/reports/$1.json" "$2" <<'PY'
import json, sys
try:
    value = json.load(open(sys.argv[1])).get(sys.argv[2])
except (OSError, ValueError):
    sys.exit(0)
if isinstance(value, list):
    for v in value:
        print(v)
elif value is not None:
    print(value)
PY
}
