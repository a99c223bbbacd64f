#!/usr/bin/env bash
# Rewrites cmake/orba_start.txt, the functions a start of orba runs (the link places them together):
# links orba of the build folder in the default order, runs one start of it under callgrind
# (valgrind) as bench_start_procesu does (a settings root of its own that has seen one start,
# off-screen, ended once the main window shows) and lists the functions whose code ran. Then links
# it in the new order again. Run it after changes to what a start does; a stale list only costs
# resident memory, never correctness.
#
#   scripts/kolejnosc-funkcji-orba.sh [BUILD]     (default: build)
set -euo pipefail
zrodla=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build}" && pwd)
korzen=$(mktemp -d)
trap 'rm -rf "$korzen"; cmake -S "$zrodla" -B "$build" -DOKREVIA_ORBA_KOLEJNOSC=ON >/dev/null' EXIT
cmake -S "$zrodla" -B "$build" -DOKREVIA_ORBA_KOLEJNOSC=OFF >/dev/null
cmake --build "$build" --target orba
start() {
  env QT_QPA_PLATFORM=offscreen HOME="$korzen" XDG_CONFIG_HOME="$korzen/.config" XDG_DATA_HOME="$korzen/.local/share" \
    QOR_ROOT="$korzen" QOR_PROGRAM_DIR="$build/bin" QOR_ZAKONCZ_PO_POKAZANIU=1 QOR_ODPOWIEDZI=tak \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$korzen/brak-szyny" "$@"
}
start "$build/bin/orba" 2>/dev/null
start valgrind -q --tool=callgrind --dump-instr=yes --dump-line=no --callgrind-out-file="$korzen/profil" "$build/bin/orba" 2>/dev/null
python3 "$zrodla/scripts/kolejnosc-funkcji-orba.py" "$korzen/profil" "$build/bin/orba" >"$zrodla/cmake/orba_start.txt"
echo "cmake/orba_start.txt: $(wc -l <"$zrodla/cmake/orba_start.txt") functions"
cmake -S "$zrodla" -B "$build" -DOKREVIA_ORBA_KOLEJNOSC=ON >/dev/null
cmake --build "$build" --target orba
