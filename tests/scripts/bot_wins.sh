#!/bin/sh
# The autoplay bot plays LEVELS levels from level 1 in a fresh data
# directory and wins at least MIN of them.
# usage: bot_wins.sh LASHFALL LEVELS MIN [SEED]
set -u
bin=$1 levels=$2 min=$3 seed=${4:-1}
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
"$bin" --headless --autoplay --levels "$levels" --seed "$seed" --data-dir "$d/data" --report "$d/report.json" 2>"$d/log" || {
  tail -20 "$d/log"; exit 1; }
won=$(grep -o '"won": [0-9]*' "$d/report.json" | tail -1 | grep -o '[0-9]*$')
grep -A8 '"autoplay": {' "$d/report.json"
echo "won $won of $levels (at least $min wanted)"
if [ -z "$won" ] || [ "$won" -lt "$min" ]; then
  grep -B1 -A7 '"level": ' "$d/report.json" | head -60
  exit 1
fi
