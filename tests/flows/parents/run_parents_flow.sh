#!/bin/sh
# Runs one parents' flow: the app headless and strict on the script in a fresh storage folder,
# with a recording `xdg-open` first on PATH (every address the app hands to the desktop is
# appended to a record), settings that give the support mail and the store links, and an
# optional seed of the app-data store. Afterwards the record must equal EXPECTED_OPENED. With
# SECOND_SCRIPT set (environment), the app then runs a second time on the same storage with
# that script: a restart.
#   run_parents_flow.sh STORYAPP SCRIPT EXPECTED_OPENED|- SEED_JSON|- [more storyapp options]
set -eu
if [ $# -lt 4 ]; then
  echo "usage: run_parents_flow.sh STORYAPP SCRIPT EXPECTED|- SEED|- [options]" >&2
  exit 2
fi
app="$1"
# The application folder is always named: the source tree's assets/.
appdir=$(cd "$(dirname "$0")/../../.." && pwd)/assets
script="$2"
expected="$3"
seed="$4"
shift 4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/storage" "$work/bin"
record="$work/opened.txt"
: >"$record"
cat >"$work/bin/xdg-open" <<REC
#!/bin/sh
printf '%s\n' "\$1" >>"$record"
REC
chmod +x "$work/bin/xdg-open"
cat >"$work/settings.json" <<'SET'
{"support.mail": "help@maker.test", "rating.storeUrl": "https://store.test/details?id=stories",
 "rating.iosStoreUrl": "https://apps.test/app/id100", "rating.amazonStoreUrl": "https://amazon.test/dp/stories"}
SET
if [ "$seed" != "-" ]; then
  python3 "$here/seed_store.py" "$work/storage/store.sqlite" "$seed"
fi
status=0
PATH="$work/bin:$PATH" "$app" --headless --verbose --app-dir "$appdir" --strict --storage "$work/storage" \
  --settings "$work/settings.json" --script "$script" "$@" || status=$?
[ $status -eq 0 ] || exit $status
if [ -n "${SECOND_SCRIPT:-}" ]; then
  echo "run_parents_flow: second run on the same storage"
  PATH="$work/bin:$PATH" "$app" --headless --verbose --app-dir "$appdir" --strict --storage "$work/storage" \
    --settings "$work/settings.json" --script "$SECOND_SCRIPT" "$@" || status=$?
  [ $status -eq 0 ] || exit $status
fi
if [ "$expected" != "-" ]; then
  # The openers run on their own: give the last one a moment to write (bounded, 5 s).
  want=$(wc -l <"$expected")
  i=0
  while [ "$(wc -l <"$record")" -lt "$want" ] && [ $i -lt 50 ]; do
    sleep 0.1
    i=$((i + 1))
  done
  if ! diff -u "$expected" "$record"; then
    echo "run_parents_flow: the addresses handed to the desktop differ from $expected" >&2
    exit 1
  fi
  echo "run_parents_flow: the desktop got the expected addresses"
fi
exit 0
