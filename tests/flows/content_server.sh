# Sourced by the flow runners that talk to the local content server (tools/content_server.py);
# the runner sets $here (its own folder, one level below tests/flows) first. Makes the runner's
# temporary folder $work with an empty storage folder in it, and removes it on exit, after
# stopping the server if one was started.
#   start_content_server [more server options]
# starts the server on a free port of 127.0.0.1 with $work/packs as its packs folder, waits
# (bounded, 30 s: it makes its packs first) for the port it prints and sets $port; the runner
# exits with status 1 when the server does not start.
server_py="$here/../../../tools/content_server.py"
runner_name=$(basename "$0" .sh)
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
mkdir "$work/storage"

start_content_server() {
  : >"$work/server.out"  # exists before the server starts, for the wait below
  python3 "$server_py" --port 0 --packs "$work/packs" --parent $$ "$@" \
    >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  port=""
  i=0
  while [ $i -lt 300 ]; do
    port=$(sed -n 's/^PORT \([0-9][0-9]*\)$/\1/p' "$work/server.out" || true)
    [ -n "$port" ] && break
    if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
    sleep 0.1
    i=$((i + 1))
  done
  if [ -z "$port" ]; then
    echo "$runner_name: the content server did not start" >&2
    cat "$work/server.err" >&2
    exit 1
  fi
}
