#!/bin/bash
# Under a window manager (openbox), each program's title reaches it as UTF-8
# text: _NET_WM_NAME of type UTF8_STRING holds the title's own bytes, and
# WM_NAME (for managers that read only that) decodes to the same text; in the
# C locale as much as in a UTF-8 one.
. "$(dirname "$0")/lib.sh"
command -v openbox >/dev/null || fail "openbox is not installed (tools/test installs it)"
openbox --sm-disable >"$WORK/wm" 2>&1 &
wm=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start: $(cat "$WORK/wm")"
# Ready only once it manages a new window: its first start on a machine can
# take seconds (font caches), and a window mapped while it starts may be left
# unmanaged, so a new probe window every 2 s, for up to a minute.
managed=
for _ in $(seq 30); do
  "$X_WINDOW" create 50 50 >"$WORK/probe" &
  probe=$!
  for _ in $(seq 20); do
    [ -s "$WORK/probe" ] && xprop -id "$(cat "$WORK/probe")" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "=" && managed=1
    [ -n "$managed" ] && break
    sleep 0.1
  done
  kill $probe
  wait $probe 2>/dev/null
  [ -n "$managed" ] && break
done
[ -n "$managed" ] || fail "openbox manages no window after a minute"

# names PROGRAM CLOCK TITLE_REGEX LOCALE...: runs PROGRAM in that locale and
# checks both titles once the title matches.
names() {
  local program=$1 clock=$2 like=$3 pid wid name
  shift 3
  env -u LANG -u LC_ALL -u LC_CTYPE -u LANGUAGE "$@" "$program" --clock "$clock" >"$WORK/out" 2>"$WORK/err" &
  pid=$!
  name=$(basename "$program")
  wid=$(wait_window $pid "$name")
  wait_title_like "$wid" "$like" 15
  xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q "=" || fail "openbox does not manage the $name window"
  "$X_WINDOW" names "$wid" >"$WORK/names" || fail "x_window names failed"
  local want
  want=$(title "$wid")
  grep -qxF "_NET_WM_NAME UTF8_STRING $want" "$WORK/names" || fail "$name ($*): $(head -1 "$WORK/names"), not '$want'"
  grep -qE "^WM_NAME (STRING|COMPOUND_TEXT) " "$WORK/names" || fail "$name ($*): $(tail -1 "$WORK/names")"
  [ "$(sed -n 's/^WM_NAME [A-Z_0-9]* //p' "$WORK/names")" = "$want" ] || fail "$name ($*): $(tail -1 "$WORK/names"), not '$want'"
  kill -TERM $pid
  wait $pid
  echo "ok: $name ($*): $want"
}
names "$VORTELL" 08:15:30.00 "vortell $DASH seed [0-9]+ $DOT 08:15:30\.00 $DASH picture 1" LC_ALL=C
names "$VORTELL" 08:15:30.00 "vortell $DASH seed [0-9]+ $DOT 08:15:30\.00 $DASH picture 1" LANG=C.UTF-8
names "$MIRANTH" 12:00:00.00 "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH (trial|picture) [0-9]+" LC_ALL=C
names "$MIRANTH" 12:00:00.00 "miranth $DASH seed [0-9]+ $DOT 12:00:00\.00 $DASH (trial|picture) [0-9]+" LC_CTYPE=C.UTF-8
kill $wm
