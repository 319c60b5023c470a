#!/usr/bin/env bash
# window_test.sh PROGRAM: the game in a real window under Xvfb with openbox, driven by xdotool.
set -uo pipefail
program="$1"
for tool in Xvfb openbox xdotool xwininfo xprop xwd; do
  command -v "$tool" >/dev/null 2>&1 || { echo "window test: $tool is not installed; skipped"; exit 77; }
done
source "$(dirname "$0")/xvfb.sh"
tmp="$(mktemp -d)"
trap 'xvfb_stop; rm -rf "$tmp"' EXIT
fail() {
  echo "window test: $*" >&2
  echo "--- console:" >&2
  cat "$tmp/console.txt" >&2
  exit 1
}

xvfb_start 1366x768 || exit 1
trace="$tmp/trace.jsonl"
"$program" --host-keys --data-dir "$tmp/data" --trace "$trace" >"$tmp/console.txt" 2>&1 &
game_pid=$!
game_window || fail "no window"

# The default window and its frame fit the 1366 x 768 screen; the inside is 3:4.
read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
[ "$win_y" -ge "$top" ] || fail "the title bar is off the screen (window at y $win_y, title bar $top)"
[ $((win_y + win_h + bottom)) -le 768 ] || fail "the window runs off the bottom ($win_y + $win_h + $bottom)"
[ $((win_x + win_w + right)) -le 1366 ] && [ "$win_x" -ge "$left" ] || fail "the window runs off the sides"
[ $((win_w * 4 / 3 - win_h)) -ge -2 ] && [ $((win_w * 4 / 3 - win_h)) -le 2 ] || fail "the window is $win_w x $win_h, not 3:4"
echo "window test: the window is $win_w x $win_h at ($win_x, $win_y) with a frame of $top/$bottom"

# Through the screens to the dress-up, by mouse.
wait_for "$trace" '"name":"SplashActivity"' || fail "no splash"
sleep 0.5
click_design 398 236
wait_for "$trace" '"name":"Main_Screen"' || fail "the splash's play did not lead to the title"

# F4 with --host-keys: the drawn message box, over frames that go on.
sleep 2.5
xdotool key --window "$win" F4
wait_for "$trace" '"ev":"messagebox"' || fail "F4 showed no message box"
sleep 0.3
xwd -silent -id "$win" >"$tmp/box1.xwd"
sleep 0.7
xwd -silent -id "$win" >"$tmp/box2.xwd"
cmp -s "$tmp/box1.xwd" "$tmp/box2.xwd" && fail "the picture stood still under the message box"
# Under the box the title's play button takes no click; the box's OK does.
click_design 383 560
sleep 1.5
grep -qF '"name":"Character_Selection_Screen"' "$trace" && fail "a click went through the message box"
click_design 384 420
sleep 0.5

# Escape on the title asks before leaving; "stay" keeps the game.
xdotool key --window "$win" Escape
wait_for "$trace" '"call":"getInstance"' || fail "Escape on the title did not ask the host"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game left without asking"
click_design 509 420
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "the game left on \"stay\""

click_design 383 560
wait_for "$trace" '"name":"Character_Selection_Screen"' || fail "the title's play did not lead to the characters"
sleep 3.5
click_design 215 750
wait_for "$trace" '"name":"Level_Screen"' || fail "no level screen"
sleep 3.5
click_design 570 250
wait_for "$trace" '"name":"Dressup_Playarea"' || fail "no dress-up"
sleep 3.5

# A click on the middle of every category button hits it (one "button tap.mp3" each); a click on
# the wall just above the tops button (its top edge is at 916) does not.
taps() { grep -cF '"file":"button tap.mp3"' "$trace"; }
before="$(taps)"
click_design 693 940
sleep 0.5
[ "$(taps)" -eq "$before" ] || fail "a click on the wall above the tops button hit it"
n=0
for y in 860 707 550 398 236; do
  n=$((n + 1))
  click_design 693 "$y"
  sleep 0.5
  [ "$(taps)" -eq $((before + n)) ] || fail "the click on the middle of the button at y $y did not hit it"
done
echo "window test: five clicks on the middles of the five dress-up buttons hit all five"

# M is the drawer's sound button, with or without a sound card: off, then (after its second of
# rest) on again.
volumes() { grep -cF "\"ev\":\"effect\",\"op\":\"volume\",\"value\":$1}" "$trace"; }
off="$(volumes 0)" on="$(volumes 1)"
xdotool key --window "$win" m
sleep 1.5
[ "$(volumes 0)" -eq $((off + 1)) ] || fail "M did not switch the sound off"
xdotool key --window "$win" m
sleep 0.5
[ "$(volumes 1)" -eq $((on + 1)) ] || fail "M did not switch the sound on again"
echo "window test: M switched the sound off and on"

# Back to the title and leave through the box.
xdotool key --window "$win" Escape
sleep 2
# The console shows warnings only.
grep -v '^warning: ' "$tmp/console.txt" | grep -q . && fail "the console had more than warnings"
grep -qF "host: com/" "$tmp/data/pommelwick.log" || fail "the log file lacks the game's lines"
echo "window test: passed"
