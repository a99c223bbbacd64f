#!/usr/bin/env bash
# Runs the whole test suite headless, with a private D-Bus session bus.
set -euo pipefail
BUILD="${1:-build}"
# A sanitizer build (OKREVIA_SANITIZE, see the Makefile's test target) runs with its options.
if grep -q '^OKREVIA_SANITIZE:BOOL=ON' "$BUILD/CMakeCache.txt" 2>/dev/null && [ -z "${OKREVIA_SANITIZER_ENV:-}" ]; then
  export OKREVIA_SANITIZER_ENV=1
  exec bash "$(dirname "$0")/sanitizer-env.sh" bash "$0" "$@"
fi
export QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES="qt.qpa.*=false"
# No test may touch the real home folder: give the run a home of its own.
export HOME="$(mktemp -d)"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_RUNTIME_DIR="$HOME/run"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
trap 'rm -rf "$HOME"' EXIT
run() { ctest --test-dir "$BUILD" --output-on-failure -j "$(nproc)" --timeout 300; }
if command -v dbus-run-session >/dev/null 2>&1; then
  export -f run; export BUILD
  dbus-run-session -- bash -c run
else
  run
fi
