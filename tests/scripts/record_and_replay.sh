#!/bin/sh
# A recorded session played back headless reaches the recorded end state.
# With a scenario the session is the scenario played headless; without
# one it is the game in a window (drawn offscreen) for a number of frames.
# usage: record_and_replay.sh LASHFALL scenario FILE
#        record_and_replay.sh LASHFALL window FRAMES [extra flags]
set -u
bin=$1 mode=$2 what=$3
shift 3
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
if [ "$mode" = scenario ]; then
  "$bin" --headless --scenario "$what" --data-dir "$d/data" --report "$d/played.json" --record "$d/replay.json" "$@" 2>"$d/log" || {
    tail -20 "$d/log"; exit 1; }
else
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$bin" --frames "$what" --no-vsync --data-dir "$d/data" --record "$d/replay.json" "$@" >"$d/out" 2>"$d/log" || {
    tail -20 "$d/log"; exit 1; }
fi
"$bin" --replay "$d/replay.json" --report "$d/replayed.json" 2>"$d/replay.log"
rc=$?
grep -A4 '"replay": {' "$d/replayed.json"
[ $rc -eq 0 ] || tail -20 "$d/replay.log"
exit $rc
