#!/bin/sh
# The same seed takes the same actions and meets the same boxes again.
set -eu
exerciser=$1
run() { "$exerciser" --seed 20261214 --actions 300 --seconds 600 --verbose | grep '^#'; }
first=$(run)
second=$(run)
[ "$(printf '%s\n' "$first" | wc -l)" -eq 300 ] || { echo "expected 300 actions"; exit 1; }
if [ "$first" != "$second" ]; then
    echo "the replay differs:"
    saved=$(mktemp)
    printf '%s\n' "$first" > "$saved"
    printf '%s\n' "$second" | diff "$saved" - | head -20
    rm -f "$saved"
    exit 1
fi
echo "300 actions replayed alike"
