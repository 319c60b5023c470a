#!/usr/bin/env bash
# resize_test.sh PROGRAM: the real window at every size the window manager gives it. On a
# 1920 x 1080 screen the window is shrunk and grown through openbox, maximised from its title bar,
# made fullscreen with F11 and back; on a 1280 x 1024 screen it starts with --fullscreen and F11
# leaves it. Each time the window must show the whole 3:4 screen letterboxed, and leave fullscreen
# to the size it had (maximised, or one that fits the screen with its frame).
set -uo pipefail
program="$1"
for tool in Xvfb openbox xdotool xwininfo xprop xwd python3; do
  command -v "$tool" >/dev/null 2>&1 || { echo "resize test: $tool is not installed; skipped"; exit 77; }
done
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/xvfb.sh"
tmp="$(mktemp -d)"
# PW_WINDOW_SHOTS=DIR keeps a PNG of the window at each step.
shots="${PW_WINDOW_SHOTS:-}"
trap 'xvfb_stop; rm -rf "$tmp"' EXIT
fail() {
  echo "resize test: $*" >&2
  echo "--- console:" >&2
  cat "$tmp/console.txt" >&2
  exit 1
}

# measure: the window's inside now (win_x, win_y, win_w, win_h) and its frame (top, bottom).
measure() {
  window_geometry
  read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
  : "${left:=0}" "${right:=0}" "${top:=0}" "${bottom:=0}"
}

# shows NAME: the window's picture is the whole screen letterboxed, as in the reference.
shows() {
  sleep 1
  measure
  xwd -silent -id "$win" >"$tmp/$1.xwd" || fail "$1: no picture of the window"
  [ -n "$shots" ] && mkdir -p "$shots" && python3 "$here/xwd_picture.py" png "$tmp/$1.xwd" "$shots/$1.png"
  python3 "$here/xwd_picture.py" letterbox "$tmp/$1.xwd" "$tmp/reference.xwd" >"$tmp/check.txt" ||
    fail "$1: the window does not show the whole screen: $(cat "$tmp/check.txt")"
  echo "resize test: $1: $(head -n1 "$tmp/check.txt")"
}

# on_screen SCREEN_W SCREEN_H WHAT: the window with its frame lies on the screen.
on_screen() {
  [ "$win_y" -ge "$top" ] && [ $((win_y + win_h + bottom)) -le "$2" ] && [ "$win_x" -ge "$left" ] &&
    [ $((win_x + win_w + right)) -le "$1" ] ||
    fail "$3: the window ($win_w x $win_h at $win_x, $win_y, frame $top/$bottom/$left/$right) runs off the $1 x $2 screen"
}

# To the character screen, which stands still enough to be compared block by block.
to_character_screen() {
  wait_for "$trace" '"name":"SplashActivity"' 20 || fail "no splash"
  sleep 0.5
  click_design 398 236
  wait_for "$trace" '"name":"Main_Screen"' 20 || fail "no title screen"
  # The play button pops up after 2 s of game time; a loaded machine may take longer.
  sleep 3.5
  click_design 383 560
  wait_for "$trace" '"name":"Character_Selection_Screen"' 20 || fail "no character screen"
  sleep 4.5
}

start_game() {
  trace="$tmp/trace-$1.jsonl"
  shift
  "$program" --data-dir "$tmp/data" --trace "$trace" "$@" >"$tmp/console.txt" 2>&1 &
  game_pid=$!
  game_window || fail "no window"
}

# A 1920 x 1080 screen: smaller and larger sizes, maximised, fullscreen and back.
xvfb_start 1920x1080 || exit 1
start_game window
to_character_screen
measure
first_w=$win_w first_h=$win_h
xwd -silent -id "$win" >"$tmp/reference.xwd"
shows start
for size in 1200x500 400x900 1366x700 300x300 1600x1000 ${first_w}x${first_h}; do
  xdotool windowsize --sync "$win" "${size%x*}" "${size#*x}"
  shows "window-$size"
  [ "$win_w" -eq "${size%x*}" ] && [ "$win_h" -eq "${size#*x}" ] || fail "the window manager gave $win_w x $win_h for $size"
done
# A double click on the title bar maximises (openbox's own binding).
xdotool mousemove $((win_x + win_w / 2)) $((win_y - top / 2)) click --repeat 2 --delay 80 1
sleep 1
measure
[ "$win_w" -gt "$first_w" ] && [ "$win_h" -gt "$first_h" ] || fail "the title bar's double click did not maximise the window"
max_w=$win_w max_h=$win_h
shows maximised
xdotool key --window "$win" F11
shows fullscreen
[ "$win_w" -eq 1920 ] && [ "$win_h" -eq 1080 ] || fail "fullscreen is $win_w x $win_h, not the screen"
xdotool key --window "$win" F11
shows maximised-again
[ "$win_w" -eq "$max_w" ] && [ "$win_h" -eq "$max_h" ] ||
  fail "leaving fullscreen gave $win_w x $win_h, not the maximised $max_w x $max_h"
kill "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
xvfb_stop

# A 1280 x 1024 screen, starting fullscreen: F11 leaves to a window that fits with its title bar.
xvfb_start 1280x1024 || exit 1
start_game fullscreen --fullscreen
to_character_screen
xwd -silent -id "$win" >"$tmp/reference.xwd"
shows fullscreen-1280x1024
[ "$win_w" -eq 1280 ] && [ "$win_h" -eq 1024 ] || fail "--fullscreen is $win_w x $win_h, not the screen"
xdotool key --window "$win" F11
shows window-after-fullscreen
on_screen 1280 1024 "leaving --fullscreen"
[ $((win_w * 4 / 3 - win_h)) -ge -2 ] && [ $((win_w * 4 / 3 - win_h)) -le 2 ] ||
  fail "after --fullscreen the window is $win_w x $win_h, not 3:4"
grep -v '^warning: ' "$tmp/console.txt" | grep -q . && fail "the console had more than warnings"
echo "resize test: passed"
