#!/bin/sh
# Installs the Debian packages the build, the program and the tests need.
# Quick and silent when everything is already there. Extra package names given
# as arguments are installed too (the sanitizer, fuzzing and lint builds use this).
set -eu

PACKAGES="cmake ninja-build g++ make pkg-config qt6-base-dev qt6-base-dev-tools qt6-svg-dev \
fonts-ipafont-gothic libbenchmark-dev desktop-file-utils appstream groff-base \
lintian dpkg-dev file qt6-translations-l10n xvfb openbox libxcb1-dev poppler-utils mupdf-tools \
shared-mime-info chromium $*"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
echo "Installing:$missing"
$SUDO apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
