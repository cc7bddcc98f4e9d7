#!/bin/sh
# Usage: check-package.sh CPACK CMAKE BUILD_DIR CONFIG VERSION APP_ID HOMEPAGE
# Builds the .deb of configuration CONFIG of BUILD_DIR into a temporary folder and checks it.
# Every check runs; each failure is named; the exit status is 1 if any failed.
set -u

cpack=$1 cmake=$2 build=$3 config=$4 version=$5 id=$6 homepage=$7
failures=0

# Warnings lintian may give without failing the test; the README says why each is kept.
kept_warnings=""

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

for tool in lintian:lintian dpkg-deb:dpkg dpkg-shlibdeps:dpkg-dev file:file \
            desktop-file-validate:desktop-file-utils; do
    command -v "${tool%%:*}" >/dev/null 2>&1 ||
        fail "${tool%%:*} not found (Debian package ${tool#*:})"
done
[ "$failures" -eq 0 ] || exit 1

work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT

# A DESTDIR from the caller would send CPack's staging files elsewhere.
if ! log=$(env -u DESTDIR "$cpack" --config "$build/CPackConfig.cmake" -C "$config" -B "$work/out" 2>&1); then
    printf '%s\n' "$log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
arch=$(dpkg --print-architecture)
deb=$work/out/mokusan_${version}_$arch.deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack made: $(cd "$work/out" && ls ./*.deb 2>/dev/null)"
    exit 1
fi
echo "built $(basename "$deb"): $(wc -c <"$deb") bytes"

# The control fields come from the project's settings, the dependencies from the programs.
field() {
    dpkg-deb --field "$deb" "$1"
}
dpkg-deb --field "$deb"
[ "$(field Package)" = mokusan ] || fail "Package is \"$(field Package)\", expected mokusan"
[ "$(field Version)" = "$version" ] || fail "Version is \"$(field Version)\", the project is $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is \"$(field Architecture)\", expected $arch"
[ "$(field Homepage)" = "$homepage" ] || fail "Homepage is \"$(field Homepage)\", expected $homepage"
case $(field Section) in
    science | utils) ;;
    *) fail "Section is \"$(field Section)\", expected science or utils" ;;
esac
depends=$(field Depends)
names=$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for package in fonts-ipafont-gothic libqt6widgets6 libqt6core6 libstdc++6 libc6; do
    printf '%s\n' "$names" | grep -qxF "$package" || fail "Depends lacks $package: $depends"
done

# Errors fail the test, and so does any warning not kept on purpose.
# Info notes (-I) are shown for the log only.
report=$(lintian --fail-on none --display-info "$deb" 2>"$work/lintian.err")
status=$?
echo "lintian $(basename "$deb"): exit $status${report:+
$report}"
if [ "$status" -ne 0 ]; then
    cat "$work/lintian.err"
    fail "lintian did not run"
fi
printf '%s\n' "$report" | grep -q '^E: ' && fail "lintian reports errors"
printf '%s\n' "$report" | sed -n 's/^W: [^ ]* \([^ ]*\).*/\1/p' | sort -u >"$work/warnings"
while read -r tag; do
    case " $kept_warnings " in
        *" $tag "*) ;;
        *) fail "lintian warns $tag, which is not a kept warning" ;;
    esac
done <"$work/warnings"

# The package holds exactly what `make install` installs under /usr.
if ! log=$(env -u DESTDIR DESTDIR="$work/installed" "$cmake" --install "$build" --config "$config" --prefix /usr 2>&1); then
    printf '%s\n' "$log"
    fail "cmake --install $build --config $config --prefix /usr"
fi
(cd "$work/installed" && find . ! -type d | sed 's|^\.||' | sort) >"$work/installed.list"
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\.||' | sort >"$work/packaged.list"
[ -s "$work/installed.list" ] || fail "make install installed nothing"
missing=$(comm -23 "$work/installed.list" "$work/packaged.list")
extra=$(comm -13 "$work/installed.list" "$work/packaged.list")
[ -z "$missing" ] || fail "installed by make install but not in the package:
$missing"
[ -z "$extra" ] || fail "in the package but not installed by make install:
$extra"
echo "package contents: $(wc -l <"$work/packaged.list") files"

# Installed into a throwaway root, the programs run and the menu entry is valid.
root=$work/root
dpkg-deb --extract "$deb" "$root" || fail "dpkg-deb --extract"
calc=$root/usr/bin/mokusan-calc
result=$(LC_ALL=C "$calc" arc 600 50 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ "$result" != "925.00" ]; then
    fail "installed mokusan-calc arc 600 50 gave \"$result\" (exit $status), expected \"925.00\" (exit 0)"
fi
result=$(LC_ALL=C "$calc" --template "$work/arc.pdf" arc 600 50 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ "$result" != "925.00" ] || [ "$(head -c 5 "$work/arc.pdf" 2>/dev/null)" != "%PDF-" ]; then
    fail "installed mokusan-calc --template arc.pdf arc 600 50 gave \"$result\" (exit $status) and no PDF, expected \"925.00\" (exit 0) and a PDF"
fi
for program in mokusan mokusan-calc; do
    result=$("$root/usr/bin/$program" --version 2>&1)
    status=$?
    if [ "$status" -ne 0 ] || [ "$result" != "$program $version" ]; then
        fail "installed $program --version gave \"$result\" (exit $status), expected \"$program $version\""
    fi
done
desktop=$root/usr/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    report=$(desktop-file-validate "$desktop" 2>&1)
    status=$?
    echo "desktop-file-validate $desktop: exit $status${report:+
$report}"
    [ "$status" -eq 0 ] && [ -z "$report" ] || fail "desktop-file-validate finds fault with $desktop"
else
    fail "the package has no $desktop"
fi

# Every other place that names the version names the project's.
newest=$(sed -n 's|.*<release [^>]*version="\([^"]*\)".*|\1|p' "$root/usr/share/metainfo/$id.metainfo.xml" | head -n 1)
[ "$newest" = "$version" ] || fail "the newest release in the metainfo is \"$newest\", the project is $version"
for page in "$root"/usr/share/man/man1/*.1.gz; do
    gzip -dc "$page" | grep -q "^\.TH .* \"Mokusan $version\"" ||
        fail "$(basename "$page") does not say Mokusan $version"
done
entry=$(gzip -dc "$root/usr/share/doc/mokusan/changelog.gz" | head -n 1)
case $entry in
    "mokusan ($version) "*) ;;
    *) fail "the changelog's newest entry is \"$entry\", the project is $version" ;;
esac

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "package $(basename "$deb") checked"
