#!/bin/sh
# The autoplay bot plays each of the bonus world's first TEMPLATES templates
# from a fresh data directory and wins every one with the rocket whip the
# bonus level lends; the player's own whip is back in hand afterwards.
# usage: bot_wins_bonus.sh LASHFALL TEMPLATES [SEED]
set -u
bin=$1 templates=$2 seed=${3:-1}
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
i=0
while [ "$i" -lt "$templates" ]; do
  "$bin" --headless --autoplay --levels 1 --bonus "$i" --seed "$seed" --data-dir "$d/data$i" --report "$d/report$i.json" 2>"$d/log$i" || {
    tail -20 "$d/log$i"; exit 1; }
  grep -A8 '"autoplay": {' "$d/report$i.json"
  python3 - "$d/report$i.json" "$i" <<'PY' || exit 1
import json, sys
report = json.load(open(sys.argv[1]))
level = report["levels"][0]
print("bonus template %s: %s with %s in %.1f s, %d volleys" % (sys.argv[2], level["result"], level["weapon"], level["seconds"], level["volleys"]))
ok = level["bonus"] and level["result"] == "won" and level["weapon"] == "whip_rocket" and report["weapon"] == "whip_base"
sys.exit(0 if ok else 1)
PY
  i=$((i + 1))
done
