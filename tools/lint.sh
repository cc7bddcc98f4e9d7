#!/bin/sh
# Static analysis of src/: clang-tidy with the checked-in .clang-tidy, then
# cppcheck. Any finding of either fails the run (exit status 1).
# Usage: tools/lint.sh BUILD_DIR   (a configured CMake build directory)
set -eu

BUILD_DIR=${1:?usage: tools/lint.sh BUILD_DIR}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
DB="$BUILD_DIR/compile_commands.json"
JOBS=$(nproc 2>/dev/null || echo 2)
CLANG_TIDY=${CLANG_TIDY:-clang-tidy-14}
CPPCHECK=${CPPCHECK:-cppcheck}

if [ ! -f "$DB" ]; then
    echo "lint: $DB is missing; configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON first" >&2
    exit 2
fi

# The GUI sources include the uic headers, which only a build generates. The
# autogen targets under src/ are enough; other generators build everything.
autogen=""
if [ -f "$BUILD_DIR/build.ninja" ]; then
    autogen=$(ninja -C "$BUILD_DIR" -t targets all \
        | sed -n 's#^\(src/[^:]*_autogen\): phony$#\1#p' | grep -v /CMakeFiles/ || true)
fi
if [ -n "$autogen" ]; then
    # shellcheck disable=SC2086
    cmake --build "$BUILD_DIR" --target $autogen
else
    cmake --build "$BUILD_DIR"
fi

status=0
LINT_OUT=$(mktemp -d)
trap 'rm -rf "$LINT_OUT"' EXIT INT TERM

# Our translation units: the build's entries for files of src/. The generated
# ones (moc, rcc) live in the build directory and are left out that way, as
# are the tests, whose generated sources this script does not build.
mkdir "$LINT_OUT/db"
python3 - "$DB" "$ROOT/src/" "$LINT_OUT/db/compile_commands.json" <<'EOF_PY'
import json, os, sys
db, prefix, out = sys.argv[1:]
with open(db) as f:
    entries = [e for e in json.load(f)
               if os.path.join(e["directory"], e["file"]).startswith(prefix)]
with open(out, "w") as f:
    json.dump(entries, f, indent=1)
EOF_PY
files=$(python3 -c 'import json, os, sys
for f in sorted({os.path.join(e["directory"], e["file"]) for e in json.load(open(sys.argv[1]))}):
    print(f)' "$LINT_OUT/db/compile_commands.json")
if [ -z "$files" ]; then
    echo "lint: no source of src/ in $DB" >&2
    exit 2
fi

echo "clang-tidy: $(echo "$files" | wc -l) files"
# Files run in parallel, each into its own log, printed afterwards in a fixed
# order so that two runs give the same output.
export CLANG_TIDY BUILD_DIR ROOT LINT_OUT
# shellcheck disable=SC2016 # the inner shell expands them
echo "$files" | xargs -P "$JOBS" -I{} sh -c '
    log="$LINT_OUT/$(echo "$1" | tr / _)"
    "$CLANG_TIDY" -p "$BUILD_DIR" --quiet --warnings-as-errors="*" \
        --header-filter="^$ROOT/src/" \
        --extra-arg=-Wno-unknown-warning-option "$1" >"$log" 2>&1 \
        || touch "$log.failed"' sh {}
for f in $files; do
    log="$LINT_OUT/$(echo "$f" | tr / _)"
    # clang prints a count of the warnings it made and clang-tidy then dropped.
    grep -vE '^[0-9]+ warnings? generated\.$' "$log" || true
    if [ -e "$log.failed" ]; then status=1; fi
done

echo "cppcheck"
# --library=qt knows Qt's macros (Q_OBJECT, signals, slots, emit); Qt's own
# headers are not read, which keeps it fast and free of their noise.
# useStlAlgorithm: every short search loop would become a find_if, which
# reads no better here. Anything under the build directory is generated.
# One job: its findings then come out in the same order every time.
"$CPPCHECK" --project="$LINT_OUT/db/compile_commands.json" \
    --library=qt --std=c++20 --quiet \
    --enable=warning,style,performance,portability \
    --inline-suppr \
    --suppress=useStlAlgorithm \
    --suppress="*:$BUILD_DIR/*" \
    --error-exitcode=1 \
    --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
    || status=1

if [ "$status" -eq 0 ]; then
    echo "lint: clean"
else
    echo "lint: findings above" >&2
fi
exit "$status"
