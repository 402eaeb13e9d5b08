#!/bin/bash
# Both programs as native Wayland clients of weston: each shows exactly the
# picture attractor-gallery renders for its clock, takes the key that ends it
# (any key for vortell, Escape for miranth after the trial on view) and exits 0,
# full screen, with the cursor hidden.
# weston runs on its X11 backend inside this test's Xvfb, with the kiosk shell,
# which gives the window the whole output: weston 10's headless backend has no
# seat, and SDL 2.26 does not start on a compositor without one. DISPLAY is
# unset for the programs and weston loads no XWayland, so they can only talk
# Wayland. Keys are typed into weston's X window, which passes them to its seat.
. "$(dirname "$0")/lib.sh"
command -v weston >/dev/null && command -v weston-screenshooter >/dev/null || { echo "weston is not installed"; exit 77; }

export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=wayland-test
# --debug: weston answers weston-screenshooter only then.
weston --backend=x11-backend.so --shell=kiosk-shell.so --use-pixman --debug --idle-time=0 \
  --socket=$socket --width=1600 --height=1200 --no-config >"$WORK/weston.log" 2>&1 &
weston=$!
trap 'kill $weston 2>/dev/null; wait $weston 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && output=$(xdotool search --class '^weston' 2>/dev/null | head -1) &&
    [ -n "$output" ] && break
  running $weston || fail "weston did not start: $(tail -3 "$WORK/weston.log")"
  sleep 0.1
done
[ -n "${output:-}" ] || fail "weston's output window never appeared: $(tail -3 "$WORK/weston.log")"
# The keyboard to weston's output. (The pointer stays over it: the programs,
# full screen, hide the cursor there.)
xdotool windowfocus --sync "$output"

# wayland_shot FILE: weston's output, which the kiosk shell gives wholly to the window.
wayland_shot() {
  local dir=$WORK/shots
  rm -rf "$dir" && mkdir "$dir"
  (cd "$dir" && WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1)
  local files=("$dir"/*.png)
  [ -f "${files[0]}" ] && mv "${files[0]}" "$1"
}

# wayland_picture EXPECTED.png SECONDS: waits until the output shows EXPECTED.
wayland_picture() {
  local start now
  start=$(ms)
  while :; do
    wayland_shot "$WORK/shot.png" && "$SHOT_COMPARE" picture "$WORK/shot.png" "$1" 2>"$WORK/compare" && return 0
    now=$(ms)
    [ $((now - start)) -gt $(($2 * 1000)) ] && fail "weston never showed $(basename "$1"): $(tail -1 "$WORK/compare" 2>/dev/null)"
    sleep 0.3
  done
}

# on_wayland CLOCK PROGRAM: runs PROGRAM in the background at CLOCK, as a Wayland client only.
on_wayland() {
  TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 env -u DISPLAY SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=$socket \
    faketime -f "2026-12-31 $1" "$2" --fullscreen --pace 4 --hold 20 >"$WORK/out" 2>"$WORK/err" &
}

# The only stderr allowed: libdecor saying it has no decoration plugin (a
# desktop installs one with SDL's recommendations; this test bench does not).
quiet_stderr() { ! grep -v -e '^Couldn.t open plugin directory' -e '^No plugins found' "$WORK/err" | grep -q .; }

for case in "vortell 08:15:30 x" "miranth 12:00:00 Escape"; do
  read -r program clock key <<<"$case"
  "$GALLERY" "$program" --clock "$clock.00" --pictures 1 --out "$WORK/gallery-$program" || fail "attractor-gallery failed"
  expected=$(png_of "$WORK/gallery-$program" 1)
  binary=$VORTELL
  [ "$program" = miranth ] && binary=$MIRANTH
  on_wayland "$clock" "$binary"
  pid=$!
  wayland_picture "$expected" 40
  running $pid || fail "$program ended: $(cat "$WORK/err")"
  # (faketime may run the program as its child.)
  cat /proc/{$pid,$(pgrep -d, -P $pid)}/maps 2>/dev/null | grep -q "libwayland-client" ||
    fail "$program has not loaded the Wayland client library"
  xdotool key "$key"
  # miranth reads Escape at the start of the next trial: the one on view runs out first.
  wait_exit $pid 40 || fail "$program: exit status $?, stderr: $(cat "$WORK/err")"
  quiet_stderr || fail "$program's stderr: $(cat "$WORK/err")"
  echo "ok: $program drew its picture on Wayland and ended on $key"
done
