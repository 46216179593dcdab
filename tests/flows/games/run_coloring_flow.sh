#!/bin/sh
# Runs a colouring flow with HOME, the XDG folders and the storage in a fresh temporary folder,
# then checks the pictures it saved:
#   run_coloring_flow.sh STORYAPP SCRIPT SAVED PICTURES [more storyapp options]
# SAVED is how many PNG files the pictures folder must hold afterwards; PICTURES is "folder" (a
# writable pictures folder) or "file" (a plain file where the folder should be: nothing can be
# written). Each saved picture must be a PNG of the stage's size (--size); copies go to the
# --shots folder.
set -eu
app="$1"
# The application folder is always named: the source tree's assets/.
appdir=$(cd "$(dirname "$0")/../../.." && pwd)/assets
script="$2"
saved="$3"
pictures="$4"
shift 4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/storage"
if [ "$pictures" = file ]; then : > "$tmp/Pictures"; else mkdir -p "$tmp/Pictures"; fi
HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CONFIG_HOME="$tmp/home/.config" \
  XDG_PICTURES_DIR="$tmp/Pictures" XDG_DOCUMENTS_DIR="$tmp/Documents" \
  "$app" --headless --verbose --app-dir "$appdir" --strict --storage "$tmp/storage" --script "$script" "$@"
python3 - "$tmp/Pictures" "$saved" "$@" <<'PY'
import pathlib, shutil, struct, sys
folder, saved, opts = pathlib.Path(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
files = sorted(folder.rglob("*.png")) if folder.is_dir() else []
if len(files) != saved:
    sys.exit(f"coloring flow: {len(files)} pictures saved, {saved} expected")
size = opts[opts.index("--size") + 1] if "--size" in opts else "1280x720"
want = tuple(int(v) for v in size.split("x"))
shots = pathlib.Path(opts[opts.index("--shots") + 1]) if "--shots" in opts else None
for f in files:
    head = f.read_bytes()[:24]
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"coloring flow: {f.name} is no PNG")
    got = struct.unpack(">II", head[16:24])
    if got != want:
        sys.exit(f"coloring flow: {f.name} is {got[0]}x{got[1]}, not the stage's {size}")
    if shots:
        shots.mkdir(parents=True, exist_ok=True)
        shutil.copy(f, shots / ("saved-" + f.name))
print(f"coloring flow: {len(files)} pictures saved as expected")
PY
