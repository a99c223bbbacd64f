#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when they are missing.
set -euo pipefail
PKGS=(
  cmake make g++ pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools libqt6dbus6 libqt6printsupport6 libqt6network6 qt6-svg-dev
  libgl-dev libxkbcommon-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libopencv-dev
  libproj-dev proj-data
  libgcab-dev zlib1g-dev cabextract
  dbus dbus-daemon dbus-bin libglib2.0-bin libdbus-1-dev
  fonts-dejavu-core
  poppler-utils librsvg2-bin
  libsodium-dev libssl-dev openssl xdg-utils curl
  qt6-translations-l10n
  desktop-file-utils appstream dpkg-dev fakeroot groff man-db librsvg2-bin
  xvfb xauth openbox
  python3 python3-stdnum
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then exit 0; fi
echo "Instaluję brakujące pakiety: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
