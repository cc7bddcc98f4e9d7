#!/bin/sh
# Usage: check-install.sh CMAKE BUILD_DIR CONFIG APP_ID VERSION BINDIR DATADIR MANDIR LICENSE NOTICE
# Installs configuration CONFIG of BUILD_DIR into a fresh temporary prefix and checks the result.
# LICENSE is the project's licence file, NOTICE the About box's notice line.
# Every check runs; each failure is named; the exit status is 1 if any failed.
set -u

cmake=$1 build=$2 config=$3 id=$4 version=$5 bindir=$6 datadir=$7 mandir=$8 license=$9 notice=${10}
failures=0

inline() {
    printf '%s' "$1" | tr '\n' ' '
}

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A missing validator must fail the test, not pass it unseen.
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream \
            update-mime-database:shared-mime-info groff:groff-base readelf:binutils; do
    command -v "${tool%%:*}" >/dev/null 2>&1 ||
        fail "${tool%%:*} not found (Debian package ${tool#*:})"
done
[ "$failures" -eq 0 ] || exit 1

prefix=$(mktemp -d) || exit 1
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$prefix" "$scratch"' EXIT
# A DESTDIR from the caller would send the files elsewhere.
if ! log=$(env -u DESTDIR "$cmake" --install "$build" --config "$config" --prefix "$prefix" 2>&1); then
    printf '%s\n' "$log"
    echo "FAIL: cmake --install $build --config $config --prefix $prefix"
    exit 1
fi

bin=$prefix/$bindir
share=$prefix/$datadir
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
man1=$prefix/$mandir/man1
manpage=$man1/mokusan-calc.1.gz
copyright=$share/doc/mokusan/copyright
calc=$bin/mokusan-calc

for program in mokusan mokusan-calc; do
    if [ ! -f "$bin/$program" ] || [ ! -x "$bin/$program" ]; then
        fail "$bin/$program is not an installed executable"
    fi
    # The build tree's run path must not follow the program into the prefix.
    if [ -f "$bin/$program" ] && readelf -d "$bin/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "$bin/$program still looks for libraries in $build"
    fi
done
for file in "$desktop" "$metainfo" "$manpage" "$man1/mokusan.1.gz" "$copyright"; do
    [ -s "$file" ] || fail "$file missing or empty"
done

# The icon theme picks a PNG by its directory; a file of another size there looks blurred.
png_size() {
    od -An -tx1 -N24 "$1" | tr -d ' \n' | awk '
        substr($0, 1, 16) != "89504e470d0a1a0a" { print "not-a-png"; exit }
        { printf "%dx%d\n", ("0x" substr($0, 33, 8)) + 0, ("0x" substr($0, 41, 8)) + 0 }'
}
for size in 16 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/$id.png
    if [ ! -f "$icon" ]; then
        fail "$icon missing"
    elif [ "$(png_size "$icon")" != "${size}x$size" ]; then
        fail "$icon is $(png_size "$icon"), not ${size}x$size"
    fi
done
svg=$share/icons/hicolor/scalable/apps/$id.svg
if [ ! -f "$svg" ]; then
    fail "$svg missing"
elif ! grep -q '<svg[ >]' "$svg"; then
    fail "$svg is not an SVG image"
fi

# The installed program computes, in both of its modes.
result=$(LC_ALL=C "$calc" arc 600 50 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ "$result" != "925.00" ]; then
    fail "mokusan-calc arc 600 50 gave \"$result\" (exit $status), expected \"925.00\" (exit 0)"
fi
expected=$(printf 'ok\t57.77\t34.31\t484.28\nfacecount')
result=$(printf 'leg\t30\t20\t0\t400\nbox\t10\t2\n' | LC_ALL=C "$calc" - 2>/dev/null)
status=$?
if [ "$status" -ne 0 ] || [ "$result" != "$expected" ]; then
    fail "mokusan-calc - gave \"$result\" (exit $status), expected \"$expected\" (exit 0)"
fi
# The template writer is found where the install put it, apart from the program.
result=$(LC_ALL=C "$calc" --template "$scratch/arc.pdf" arc 600 50 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ "$result" != "925.00" ] || [ "$(head -c 5 "$scratch/arc.pdf" 2>/dev/null)" != "%PDF-" ]; then
    fail "mokusan-calc --template arc.pdf arc 600 50 gave \"$result\" (exit $status) and no PDF, expected \"925.00\" (exit 0) and a PDF"
fi

# Even a hint counts: a missing main category, for one, hides the program in
# a catch-all menu section. AppStream's pedantic notes are left as advice.
if [ -f "$desktop" ]; then
    report=$(desktop-file-validate "$desktop" 2>&1)
    status=$?
    echo "desktop-file-validate $desktop: exit $status${report:+
$report}"
    if [ "$status" -ne 0 ] || [ -n "$report" ]; then
        fail "desktop-file-validate finds fault with $desktop"
    fi

    exec_line=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$bin/${exec_line%% *}" ] || fail "Exec=$exec_line is not an installed program"
    icon_line=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon_line" = "$id" ] || fail "Icon=$icon_line, expected $id"
fi

if [ -f "$metainfo" ]; then
    report=$(appstreamcli validate --strict --no-net "$metainfo" 2>&1)
    status=$?
    echo "appstreamcli validate --strict --no-net $metainfo: exit $status
$report"
    [ "$status" -eq 0 ] || fail "appstreamcli validate rejects $metainfo"

    provided=$(sed -n 's|.*<binary>\(.*\)</binary>.*|\1|p' "$metainfo")
    [ -n "$provided" ] || fail "the metainfo provides no programs"
    for program in $provided; do
        [ -x "$bin/$program" ] || fail "the metainfo provides $program, which is not installed"
    done
    newest=$(sed -n 's|.*<release [^>]*version="\([^"]*\)".*|\1|p' "$metainfo" | head -n 1)
    [ "$newest" = "$version" ] || fail "the newest release in the metainfo is \"$newest\", the project is $version"
fi

# The project file type: defined, opened by the menu entry, named by the metainfo.
mime=$share/mime/packages/$id.xml
if [ ! -f "$mime" ]; then
    fail "$mime missing"
else
    mkdir -p "$scratch/mime/packages" && cp "$mime" "$scratch/mime/packages/"
    report=$(XDG_DATA_HOME="$scratch" XDG_DATA_DIRS="$scratch" update-mime-database "$scratch/mime" 2>&1)
    [ -z "$report" ] || fail "update-mime-database finds fault with $mime: $(inline "$report")"
    types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' ')
    [ -n "$types" ] || fail "the menu entry opens no file type"
    for type in $types; do
        grep -q "^$type:\*\.mokusan\$" "$scratch/mime/globs" 2>/dev/null ||
            fail "$type is not the type of *.mokusan files"
        grep -q "<mediatype>$type</mediatype>" "$metainfo" || fail "the metainfo does not name $type"
    done
    grep -q '^Exec=[^ ]* %[fFuU]$' "$desktop" || fail "Exec= takes no file, so a double-click cannot open one"
fi

# The metainfo, the .desktop file and the icons must find one another.
report=$(appstreamcli validate-tree --strict --no-net "$prefix" 2>&1)
status=$?
echo "appstreamcli validate-tree --strict --no-net: exit $status
$report"
[ "$status" -eq 0 ] || fail "appstreamcli validate-tree rejects the installed tree"

# Every page reads cleanly, and every page it points to is installed too.
for page in "$man1"/*; do
    case $page in
        *.1.gz) ;;
        *) fail "$page is not a compressed section 1 page"; continue ;;
    esac
    warnings=$(gzip -dc "$page" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page:
$warnings"
    refs=$(gzip -dc "$page" | sed -n '/^\.SH SEE ALSO/,/^\.SH/s/^\.BR \([a-z\\-]*\) *(1).*/\1/p' | sed 's/\\-/-/g')
    [ -n "$refs" ] || fail "$page names no other page under SEE ALSO"
    for ref in $refs; do
        [ -f "$man1/$ref.1.gz" ] || fail "$page refers to $ref(1), which is not installed"
    done
    echo "$(basename "$page"): SEE ALSO $(inline "$refs")"
done

if [ -f "$manpage" ]; then
    # One long line per paragraph, no hyphens and no emphasis, so words can be found whole.
    page=$(gzip -dc "$manpage" | groff -k -man -Tutf8 -P-cbou -rLL=500n -rHY=0 2>/dev/null)
    help=$(LC_ALL=C "$calc" --help)

    # What --help lists, the man page must list too.
    names=$(printf '%s\n' "$help" | sed -n 's/^  \([a-z][a-z]*\)  *[0-9][0-9]* fields*:.*/\1/p')
    [ -n "$names" ] || fail "no calculator names found in mokusan-calc --help"
    for name in $names; do
        printf '%s\n' "$page" | grep -qE "^ +$name +[0-9]+( +or +[0-9]+)? +fields?: " ||
            fail "the man page does not describe the calculator $name"
    done
    statuses=$(printf '%s\n' "$help" | awk '
        /STATUS is$/ { on = 1; next }
        /^  [^ ]/ { on = 0 }
        on && /^    [a-z]/ { sub(/^ +/, ""); sub(/  .*/, ""); gsub(/,/, " "); print }')
    [ -n "$statuses" ] || fail "no batch statuses found in mokusan-calc --help"
    for word in $statuses; do
        printf '%s\n' "$page" | grep -qE "^ +([a-z]+, )*$word(,| |$)" ||
            fail "the man page does not describe the batch status $word"
    done
    keys=$(printf '%s\n' "$help" | sed -n '/^mokusan-calc --details/,/^[^ ]/p' | grep -oE '\b[a-z]+(\.[a-z]+)+\b' | sort -u)
    [ -n "$keys" ] || fail "no --details keys found in mokusan-calc --help"
    for key in $keys; do
        printf '%s\n' "$page" | grep -qE "^ +([a-z.]+, )*$key(,| |$)" ||
            fail "the man page does not describe the --details key $key"
    done
    codes=$(printf '%s\n' "$help" | sed -n 's/.*exits* \([0-9][0-9]*\).*/\1/p; s/^    \([0-9][0-9]*\)  .*/\1/p' | sort -un)
    [ -n "$codes" ] || fail "no exit codes found in mokusan-calc --help"
    for code in $codes; do
        printf '%s\n' "$page" | grep -qE "^ +$code +[A-Z]" ||
            fail "the man page's EXIT STATUS does not describe $code"
    done
    echo "man page checked against --help: calculators $(inline "$names"); statuses $(inline "$statuses"); details keys $(inline "$keys"); exit codes $(inline "$codes")"
fi

# One licence everywhere: LICENSE, the copyright file, the metainfo and the About box.
spdx=$(sed -n '1s/ License$//p' "$license")
[ -n "$spdx" ] || fail "$license does not begin with \"<SPDX id> License\""
if [ -f "$copyright" ]; then
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
        fail "$copyright is not in the machine-readable format"
    named=$(sed -n 's/^License: //p' "$copyright")
    [ "$named" = "$spdx" ] || fail "$copyright names the licence \"$named\", LICENSE is $spdx"
    holder=$(sed -n 's/^Copyright: //p' "$copyright")
    grep -qx "Copyright (c) $holder" "$license" || fail "$copyright names the holder \"$holder\", not as in LICENSE"
    # The quoted text, unindented, is LICENSE after its copyright line.
    sed -n '/^License: /,$p' "$copyright" | tail -n +2 | sed 's/^ //; s/^\.$//' >"$prefix/copyright.text"
    sed '1,/^Copyright /d' "$license" | sed '1{/^$/d}' >"$prefix/license.text"
    diff -u "$prefix/license.text" "$prefix/copyright.text" ||
        fail "the licence text in $copyright differs from $license"
fi
if [ -f "$metainfo" ]; then
    project_license=$(sed -n 's|.*<project_license>\(.*\)</project_license>.*|\1|p' "$metainfo")
    [ "$project_license" = "$spdx" ] || fail "the metainfo's licence is \"$project_license\", LICENSE is $spdx"
fi
case $notice in
    *"$spdx"*) ;;
    # A build folder keeps the notice it was first configured with: cmake -U MOKUSAN_NOTICE.
    *) fail "the About box's notice \"$notice\" does not name the licence $spdx" ;;
esac
echo "licence $spdx in LICENSE, $copyright, the metainfo and the notice \"$notice\""

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "installed into $prefix and checked"
