#!/bin/sh
# Each line is a command line the game must refuse before it starts: exit
# code 2 and a message naming the flag. Usage: bad_flags.sh LASHFALL
game="$1"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
touch "$work/file"
failed=0
check() {
    flag="$1"
    shift
    "$game" --headless --frames 1 "$@" >/dev/null 2>"$work/err"
    code=$?
    if [ "$code" -ne 2 ] || ! grep -q -- "$flag" "$work/err"; then
        echo "FAIL: $* gave exit $code: $(head -c 300 "$work/err")"
        failed=1
    fi
}
check --no-such-flag --no-such-flag
check --frame-time --frame-time nan
check --frame-time --frame-time -inf
check --frame-time --frame-time 5
check --data-dir --data-dir ""
check --data-dir --data-dir "$work/file"
check --data-dir --data-dir "$work/file/below"
check --data-dir --data-dir /proc/lashfall-cannot-exist
check --weapon --weapon fire
check --weapon --weapon Electric
check --weapon --weapon ""
check --weapon --weapon base --demo
exit $failed
