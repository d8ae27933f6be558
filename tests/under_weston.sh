#!/usr/bin/env bash
# Runs a test program as a Wayland client of weston, which runs nested in Xvfb so that it has a
# keyboard: the test types on that X display with xdotool (ORVANA1_WESTON_X_DISPLAY). Exits with
# 77, skipped, where weston, Xvfb, xdotool or Qt's Wayland plugin is not installed. Every step is
# bounded in time.
set -euo pipefail

for tool in weston Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-*.so" >/dev/null ||
    { echo "Qt's Wayland plugin (qt6-wayland) is not installed: skipped"; exit 77; }

work="$(mktemp -d)"
chmod 700 "$work"
xvfb_pid=""
weston_pid=""
cleanup() {
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
timeout 600 Xvfb -displayfd 3 -screen 0 1400x900x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 20 display <"$work/display" || { cat "$work/xvfb.log"; echo "Xvfb did not start"; exit 1; }

# weston's window on the X display; no weston.ini of the machine's.
DISPLAY=":$display" XDG_RUNTIME_DIR="$work" timeout 600 weston --backend=x11-backend.so --use-pixman \
    --no-config --socket=wayland-test --width=1280 --height=800 --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$work/wayland-test" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$work/weston.log"; echo "weston ended"; exit 1; }
    sleep 0.1
done
[ -S "$work/wayland-test" ] || { cat "$work/weston.log"; echo "weston did not start within 10 s"; exit 1; }
# Without a window manager on the X display, its keyboard goes to the window under the pointer.
DISPLAY=":$display" timeout 10 xdotool mousemove 1270 790

status=0
env -u DISPLAY XDG_RUNTIME_DIR="$work" WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland \
    ORVANA1_WESTON_X_DISPLAY=":$display" timeout 120 "$@" || status=$?
[ "$status" -eq 0 ] || tail -20 "$work/weston.log"
exit "$status"
