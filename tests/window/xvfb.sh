#!/bin/bash
# xvfb.sh WxH COMMAND [ARGS...]: runs COMMAND with DISPLAY set to an Xvfb of its
# own, a W × H screen of 24 bits, and returns its status. The display number is
# drawn at random from 200-999 and taken only when Xvfb's lock file for it
# holds this server's pid, so that tests running side by side never share a
# server and a server ending does not remove another's socket.
set -u
size=$1
shift
dir=$(mktemp -d)
server=
trap '[ -n "$server" ] && { kill $server 2>/dev/null; wait $server 2>/dev/null; }; rm -rf "$dir"' EXIT
# ours N: the lock file of display N names our server.
ours() { [ "$( { tr -d ' \n' <"/tmp/.X$1-lock"; } 2>/dev/null)" = "$server" ]; }
display=
for _ in $(seq 20); do
  n=$((200 + RANDOM % 800))
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  # -noreset: a server resetting as its last client leaves refuses the next one.
  Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset 2>"$dir/log" &
  server=$!
  for _ in $(seq 200); do
    kill -0 $server 2>/dev/null || break
    if ours $n && xdpyinfo -display ":$n" >/dev/null 2>&1 && ours $n; then display=:$n; break 2; fi
    sleep 0.05
  done
  kill $server 2>/dev/null
  wait $server 2>/dev/null
  server=
done
[ -n "$display" ] || { echo "error: no Xvfb started: $(cat "$dir/log")" >&2; exit 1; }
DISPLAY=$display "$@"
