#!/bin/sh
# Determinism: the same scenario played twice, each in a fresh data
# directory, ends in the same scene state (the report's stateHash).
# usage: same_state_twice.sh LASHFALL SCENARIO [SEED]
set -u
bin=$1 scenario=$2 seed=${3:-5}
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
for run in 1 2; do
  "$bin" --headless --seed "$seed" --scenario "$scenario" --data-dir "$d/data$run" --report "$d/report$run.json" 2>"$d/log$run" || {
    tail -20 "$d/log$run"; cat "$d/report$run.json"; exit 1; }
done
hash1=$(grep '"stateHash"' "$d/report1.json")
hash2=$(grep '"stateHash"' "$d/report2.json")
echo "run 1: $hash1"
echo "run 2: $hash2"
test -n "$hash1" && test "$hash1" = "$hash2"
