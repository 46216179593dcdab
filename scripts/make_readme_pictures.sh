#!/usr/bin/env bash
# Remakes the README's pictures (docs/pictures/*.png) with the headless app at a small stage
# size: make_readme_pictures.sh [STORYAPP] (default build/release/src/storyapp).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
app=${1:-$root/build/release/src/storyapp}
storage=$(mktemp -d)
trap 'rm -rf "$storage"' EXIT
mkdir -p "$root/docs/pictures"
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$app" --headless --size 800x450 --lang en \
  --storage "$storage" --app-dir "$root/assets" \
  --script "$root/tests/fixtures/scripts/readme_pictures.txt" --shots "$root/docs/pictures"
