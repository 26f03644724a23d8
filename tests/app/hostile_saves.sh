#!/bin/sh
# Saves that once crashed or hung the game at every start: each is set aside
# as Save.save.bad, and the game starts with a new record and exits normally.
# Usage: hostile_saves.sh LASHFALL
game="$1"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failed=0
run() {
    name="$1"
    data="$work/$name"
    # A hang is the fault being guarded against: give up on it after a while.
    timeout -s KILL 60 "$game" --headless --frames 2 --data-dir "$data" >"$work/out" 2>"$work/err"
    code=$?
    if [ "$code" -ne 0 ] || { [ ! -e "$data/Save/Save.save.bad" ] && [ ! -L "$data/Save/Save.save.bad" ]; }; then
        echo "FAIL: $name: exit $code: $(tail -c 400 "$work/err")"
        failed=1
    elif ! grep -q "level: 1" "$work/out"; then
        echo "FAIL: $name: no new game: $(cat "$work/out")"
        failed=1
    fi
}
for name in fifo zero big; do mkdir -p "$work/$name/Save"; done
mkfifo "$work/fifo/Save/Save.save"
ln -s /dev/zero "$work/zero/Save/Save.save"
head -c 2000000 /dev/zero | tr '\0' 'A' >"$work/big/Save/Save.save"
run fifo
run zero
run big
exit $failed
