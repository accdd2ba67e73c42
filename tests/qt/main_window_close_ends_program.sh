#!/bin/bash
# A real program under a virtual display with a window manager: with a view
# window open, closing the main window by Alt+F4 ends the process, views and
# all, within a few seconds.
#
# usage: main_window_close_ends_program.sh PROGRAM_BINARY
# Exit status 0 when the process ended, 1 when it did not (it is killed
# then), 77 when a tool is missing (xvfb-run, openbox, xdotool).
set -u

program=$1
name=$(basename "$program")

for tool in xvfb-run openbox xdotool timeout; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/install-deps.sh --tests)"
    exit 77
  fi
done

# The rest runs inside a display of its own, which xvfb-run chooses free.
if [ "${HALFPLANE_CLOSE_TEST_DISPLAY:-}" != 1 ]; then
  exec env HALFPLANE_CLOSE_TEST_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

work=$(mktemp -d)
wm=""
app=""
cleanup() {
  # Only the processes this script started, by their ids.
  for pid in $app $wm; do
    kill "$pid" 2>/dev/null
  done
  sleep 0.5
  for pid in $app $wm; do
    kill -9 "$pid" 2>/dev/null
  done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAILED: $*"
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 20 "$log"; }
  done
  exit 1
}

# Runs an xdotool command, giving up after `seconds`.
within() {
  local seconds=$1
  shift
  timeout "$seconds" "$@"
}

# The display answers first (on a busy machine it can take a moment after
# xvfb-run hands over); then the window manager, which has taken the screen
# once it announces its desktops. A window manager that could not open the
# display is started again.
for _ in $(seq 1 300); do
  within 5 xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done
within 5 xdotool getdisplaygeometry >/dev/null 2>&1 || fail "the virtual display $DISPLAY does not answer"
for attempt in 1 2 3; do
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 1 300); do
    within 5 xdotool get_num_desktops >/dev/null 2>&1 && break 2
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  wm=""
done
within 5 xdotool get_num_desktops >/dev/null 2>&1 || fail "openbox did not start"

QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
app=$!

main=$(within 30 xdotool search --sync --onlyvisible --name "^$name\$" | head -n 1)
[ -n "$main" ] || fail "the main window of $name did not show"
within 10 xdotool windowactivate --sync "$main" || fail "the main window could not be activated"

# The name of the window that has the focus, for the reports.
activeWindow() {
  within 5 xdotool getactivewindow getwindowname 2>/dev/null || echo "(none)"
}

# A view: Ctrl+T shows the tables window. A key sent in the moment between
# the window manager's activation and the program's taking the focus is
# lost, so the key is pressed again (up to three times) while no tables
# window shows.
view=""
for attempt in 1 2 3; do
  within 10 xdotool windowactivate --sync "$main" || fail "the main window could not be activated"
  xdotool key ctrl+t
  view=$(within 10 xdotool search --sync --onlyvisible --name "^$name - Tables\$" | head -n 1)
  [ -n "$view" ] && break
done
[ -n "$view" ] || fail "the tables window did not show (the focus was on: $(activeWindow))"

# The main window active again, then closed by the window manager's key;
# pressed again, as above, only while the main window still shows (a
# closed main window whose process went on running is the fault this
# looks for, and is reported).
for attempt in 1 2 3; do
  within 10 xdotool windowactivate --sync "$main" || fail "the main window could not be activated again"
  xdotool key alt+F4
  for _ in $(seq 1 100); do
    if ! kill -0 "$app" 2>/dev/null; then
      wait "$app"
      status=$?
      app=""
      [ "$status" -eq 0 ] || fail "$name ended with status $status"
      echo "$name ended after its main window was closed with a view open"
      exit 0
    fi
    sleep 0.1
  done
  xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1 || break
done
if xdotool search --onlyvisible --name "^$name\$" >/dev/null 2>&1; then
  fail "Alt+F4 did not close the main window of $name (the focus was on: $(activeWindow))"
fi
fail "$name kept running 10 s after its main window was closed"
