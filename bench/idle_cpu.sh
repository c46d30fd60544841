#!/usr/bin/env bash
# The processor share of the desktop game at rest, in a real window under a
# virtual X display: the menu as it opens, or the game screen after Play.
#
#   bench/idle_cpu.sh [--app build/tessarune] [--size 540x960] [--seconds 20] [--screen menu|game]
#
# It lets the screen settle for 5 s, then reads the process's user and system
# time over the given seconds and prints them as a share of one core.
set -euo pipefail
app=build/tessarune size=540x960 seconds=20 screen=menu
while [[ $# -gt 0 ]]; do
  case $1 in
    --app) app=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --screen) screen=$2; shift 2 ;;
    *) echo "idle_cpu: unknown option $1" >&2; exit 2 ;;
  esac
done
sim=$(dirname "$app")/tessarune-sim
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "idle_cpu: needs $tool (apt-get install xvfb xdotool)" >&2; exit 2; }
done
dpi=160  # the same layout in the window and in the simulator's dump

display=
for n in $(seq 150 199); do
  if [[ ! -e /tmp/.X$n-lock && ! -e /tmp/.X11-unix/X$n ]]; then display=:$n; break; fi
done
[[ -n $display ]] || { echo "idle_cpu: no free display" >&2; exit 2; }
data=$(mktemp -d)
Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xpid=$!
pid=
cleanup() {
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  kill "$xpid" 2>/dev/null || true
  wait "$xpid" 2>/dev/null || true
  rm -rf "$data"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

if [[ $screen == game ]]; then
  # Past the tutorial, so Play opens the game screen; Play's place from the simulator's dump.
  play=$(printf 'set isTutorial int 1\nlaunch\nwait 1\ndump\napp quit\n' |
    "$sim" --data "$data" --size "$size" --dpi $dpi - |
    python3 -c 'import json,sys; x,y,w,h=json.loads(sys.stdin.readline())["layout"]["controls"]["play"]; print(int(x+w/2), int(y+h/2))')
fi
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$app" --size "$size" --dpi $dpi --data "$data" &
pid=$!
sleep 2
if [[ $screen == game ]]; then
  # shellcheck disable=SC2086
  xdotool mousemove $play click 1
fi
sleep 3
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
before=$(ticks)
sleep "$seconds"
after=$(ticks)
python3 -c "import os; print('$screen at rest, $size: %.1f %% of a core over $seconds s' % (100 * ($after - $before) / os.sysconf('SC_CLK_TCK') / $seconds))"
