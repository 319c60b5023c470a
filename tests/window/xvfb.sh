# Shared by the window test and scripts/screenshots-xvfb: a virtual X display with a window
# manager, and the game's window on it. Sourced, not run.

# xvfb_start WxH: starts Xvfb and openbox; sets DISPLAY, xvfb_pid, wm_pid.
xvfb_start() {
  local fdfile
  fdfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fdfile" ] && break
    sleep 0.1
  done
  [ -s "$fdfile" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -n1 "$fdfile")"
  rm -f "$fdfile"
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  # The window manager is there once it has claimed the screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.1
  done
  echo "openbox did not start" >&2
  return 1
}

xvfb_stop() {
  [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
}

# game_window: waits for the game's window; sets win, win_x, win_y, win_w, win_h (its inside).
game_window() {
  win=""
  for _ in $(seq 100); do
    win="$(xdotool search --name '^Pommelwick$' 2>/dev/null | head -n1)" && [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || return 1
  sleep 0.5
  window_geometry
}

# window_geometry: sets win_x, win_y, win_w, win_h to the inside of the window $win now.
window_geometry() {
  local info
  info="$(xwininfo -id "$win")"
  win_x="$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p' <<<"$info")"
  win_y="$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p' <<<"$info")"
  win_w="$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")"
  win_h="$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")"
}

# click_design X Y: a mouse click on the design point (X, Y) of the 768 x 1024 grid, the device
# being the largest 3:4 area of the window's inside, centred.
click_design() {
  local dw dh ox oy
  if [ $((win_w * 4)) -le $((win_h * 3)) ]; then
    dw=$win_w
    dh=$((win_w * 4 / 3))
  else
    dh=$win_h
    dw=$((win_h * 3 / 4))
  fi
  ox=$(((win_w - dw) / 2))
  oy=$(((win_h - dh) / 2))
  local px py
  px="$(awk -v x="$1" -v w="$dw" -v o="$ox" 'BEGIN { printf "%d", o + x * w / 768 }')"
  py="$(awk -v y="$2" -v h="$dh" -v o="$oy" 'BEGIN { printf "%d", o + (1024 - y) * h / 1024 }')"
  xdotool mousemove --window "$win" "$px" "$py" click 1
}

# wait_for FILE PATTERN [SECONDS]: until a line of FILE holds PATTERN (a fixed string).
wait_for() {
  local limit=$((${3:-10} * 10))
  for _ in $(seq "$limit"); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
