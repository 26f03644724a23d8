#!/bin/sh
# A "content" folder in the working directory is not the game's: started
# from there, the game still loads its own content and runs.
# Usage: foreign_content.sh LASHFALL
game="$1"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/content/scenes" "$work/content/config"
echo 'not json' > "$work/content/scenes/game.json"
echo '{}' > "$work/content/config/save.json"
cd "$work" || exit 1
unset LASHFALL_CONTENT_DIR
if ! "$game" --headless --frames 2 --data-dir "$work/data" >"$work/out" 2>"$work/err"; then
    echo "FAIL: the game did not start: $(head -c 500 "$work/err")"
    exit 1
fi
grep -q "level" "$work/out" || { echo "FAIL: no summary: $(cat "$work/out")"; exit 1; }
# Asked for, the folder is used (and refused for what it holds).
if "$game" --headless --frames 2 --data-dir "$work/data" --content-dir "$work/content" >/dev/null 2>"$work/err"; then
    echo "FAIL: --content-dir with a broken scene started"
    exit 1
fi
grep -q "content error: .*$work/content" "$work/err" || { echo "FAIL: error does not name the folder: $(cat "$work/err")"; exit 1; }
exit 0
