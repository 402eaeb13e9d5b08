# Helpers for the tests in a real X server; sourced by each test, which runs
# under its own Xvfb (xvfb.sh). Needs WINDOW_DEMO, SHOT_COMPARE, SEND_CLOSE,
# X_WINDOW, BUILD (and VORTELL, MIRANTH, GALLERY for the programs).
set -u
# The programs' titles are UTF-8 text, and xdotool reads them in its locale.
export LC_ALL=C.UTF-8
WORK=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$WORK"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# running PID: the process runs (not ended, nor ended and not yet waited for).
running() { [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status"; }

# wait_until SECONDS WHAT COMMAND [ARGS...]: runs COMMAND every 0.1 s until it
# succeeds; fails, saying WHAT did not happen, after SECONDS.
wait_until() {
  local limit=$1 what=$2 start
  shift 2
  start=$(ms)
  until "$@"; do
    [ $(($(ms) - start)) -gt $((limit * 1000)) ] && fail "$what within ${limit}s"
    sleep 0.1
  done
}

# viewable WID: the window is mapped and shows on the screen.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# wait_window PID NAME: prints the id of the window whose title starts with
# NAME, once that window shows on the screen (keys and screenshots go to a
# window on view).
wait_window() {
  local pid=$1 name=$2 wid
  for _ in $(seq 100); do
    wid=$(xdotool search --name "^$name" 2>/dev/null | head -1)
    if [ -n "$wid" ]; then
      wait_until 10 "the $name window did not show" viewable "$wid"
      echo "$wid"
      return 0
    fi
    running "$pid" || fail "$name ended before its window opened: $(cat "$WORK/err" 2>/dev/null)"
    sleep 0.1
  done
  fail "no window named $name; its windows: $(xdotool search --pid "$pid" 2>/dev/null | tr '\n' ' ')stderr: $(cat "$WORK/err" 2>/dev/null)"
}

# shot WID FILE: a screenshot of the window's contents.
shot() { import -window "$1" "png:$2" 2>/dev/null || fail "no screenshot of window $1"; }

# wait_exit PID SECONDS: waits for PID to end within SECONDS; prints its status.
wait_exit() {
  local pid=$1 limit=$2 t=0
  while kill -0 "$pid" 2>/dev/null; do
    sleep 0.05
    t=$((t + 1))
    [ "$t" -gt $((limit * 20)) ] && { kill "$pid"; fail "still running after ${limit}s"; }
  done
  wait "$pid"
}

# wait_end PID SECONDS: waits for PID to end, returning its status; looks every
# 10 ms, so the time it took can be measured; kills it after SECONDS. (Not
# `wait -n`: a job that ends as that wait begins can leave bash with no record
# of it, and its status is lost.)
wait_end() {
  local looks=0
  while running "$1"; do
    looks=$((looks + 1))
    [ "$looks" -le $(($2 * 100)) ] || { kill "$1"; fail "still running after ${2}s"; }
    sleep 0.01
  done
  wait "$1"
}

# ms: the time now in milliseconds.
ms() { date +%s%3N; }

# end_quietly PID SIGNAL NAME: sends SIGNAL (TERM or INT) to the program NAME,
# which must end within a second (well inside a hold) by that signal itself,
# as xscreensaver expects, with no output; sets ended_ms to the time it took.
end_quietly() {
  local before after status
  before=$(ms)
  kill -"$2" "$1"
  wait_exit "$1" 5
  status=$?
  after=$(ms)
  [ $status -eq $((128 + $(kill -l "$2"))) ] || fail "$3: exit status $status after SIG$2, not death by it"
  ended_ms=$((after - before))
  [ "$ended_ms" -le 1000 ] || fail "$3 took $ended_ms ms to end after SIG$2"
  [ ! -s "$WORK/err" ] && [ ! -s "$WORK/out" ] || fail "output: $(cat "$WORK/out" "$WORK/err")"
}

DASH=$'\xe2\x80\x94'

# run_at CLOCK PROGRAM: runs PROGRAM (in the background) with the time of day
# frozen at CLOCK (HH:MM:SS), so that it seeds its stream from CLOCK.00.
run_at() {
  TZ=UTC FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f "2026-12-31 $1" "$2" >"$WORK/out" 2>"$WORK/err" &
}

DOT=$'\xc2\xb7'

# title WID: the window's title.
title() { xdotool getwindowname "$1" 2>/dev/null; }

# geometry WID: the window's size and place on the screen, WxH+X+Y.
geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { printf "%sx%s+%s+%s\n", w, h, x, y }'
}

# wait_geometry WID WxH+X+Y SECONDS: waits until the window has that geometry.
wait_geometry() {
  local t=0
  until [ "$(geometry "$1")" = "$2" ]; do
    sleep 0.1
    t=$((t + 1))
    [ "$t" -gt $(($3 * 10)) ] && fail "the window is $(geometry "$1"), not $2"
  done
}

# wait_title_like WID REGEX SECONDS: waits until the title matches REGEX
# (an extended regular expression, anchored at both ends).
wait_title_like() {
  local t=0
  until [[ "$(title "$1")" =~ ^$2$ ]]; do
    sleep 0.1
    t=$((t + 1))
    [ "$t" -gt $(($3 * 10)) ] && fail "title is '$(title "$1")', not like '$2'"
  done
}

# png_of DIR P: attractor-gallery's PNG of picture P in DIR.
png_of() {
  local files=("$1"/*-picture-$(printf %04d "$2").png)
  [ ${#files[@]} -eq 1 ] && [ -f "${files[0]}" ] || fail "no one PNG of picture $2 in $1"
  echo "${files[0]}"
}

# wait_shown MODE WID EXPECTED SECONDS: waits until window_shot_compare MODE
# finds EXPECTED in a screenshot of the window (picture: the PNG EXPECTED,
# pixel for pixel at 320 × 200; fault: the report in the text file EXPECTED).
wait_shown() {
  local start now
  start=$(ms)
  while :; do
    shot "$2" "$WORK/shot.png"
    "$SHOT_COMPARE" "$1" "$WORK/shot.png" "$3" 2>"$WORK/compare" && return 0
    now=$(ms)
    [ $((now - start)) -gt $(($4 * 1000)) ] && fail "the window never showed $(basename "$3"): $(tail -1 "$WORK/compare")"
    sleep 0.2
  done
}

# wait_picture WID EXPECTED.png SECONDS: waits until the window shows exactly
# the picture EXPECTED.
wait_picture() { wait_shown picture "$@"; }
