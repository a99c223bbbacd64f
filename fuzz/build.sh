#!/bin/sh
# Builds the libFuzzer targets of every reader of outside bytes with clang, outside the main
# build:   fuzz/build.sh [output folder] [target...]      (default: fuzz/build, every target)
#   czytnik       the stream and list reader (list files of the data kinds, "woj1999.dat")
#   rejestr       the registry store's text
#   ini           the settings file "qor.ini"
#   powiaty       the county builder's source text "powiaty.win"
#   punkty        the label positions "punkty.dat"
#   cab           the cabinet reader (backups, data sets)
#   aktualizacje  the update list "a.qor"
# Then run one on its seeds, for example:
#   mkdir -p fuzz/build/corpus-ini && fuzz/build/ini_fuzz -max_len=4096 -rss_limit_mb=1024 \
#       -max_total_time=60 fuzz/build/corpus-ini fuzz/corpus/ini
# (the list reader's seeds are the files of fuzz/corpus itself; each other target has its folder
# there). The test suite replays every seed and its deterministic mutations (fuzz/mutacje.h).
# The sources go in with AddressSanitizer and UBSan.
set -eu
tutaj=$(cd "$(dirname "$0")" && pwd)
zrodla="$tutaj/../src"
wyjscie=${1:-"$tutaj/build"}
[ $# -gt 0 ] && shift
cele=${*:-"czytnik rejestr ini powiaty punkty cab aktualizacje"}
mkdir -p "$wyjscie"
CXX=${CXX:-clang++}
qt_flagi=$(pkg-config --cflags Qt6Core Qt6Gui)
qt_biblioteki=$(pkg-config --libs Qt6Core Qt6Gui)
persystencja=$(ls "$zrodla"/persistence/*.cpp)
for cel in $cele; do
    dodatkowe=""
    flagi=""
    biblioteki=""
    case "$cel" in
    czytnik | rejestr | ini) ;;
    powiaty | punkty)
        dodatkowe="$zrodla/map/model/budowniczy.cpp $zrodla/map/model/powiaty.cpp $zrodla/map/model/punkty.cpp $zrodla/map/model/kopia_lz.cpp" ;;
    cab)
        dodatkowe=$(ls "$zrodla"/app/cab/*.cpp)
        flagi=$(pkg-config --cflags libgcab-1.0 gio-2.0 zlib)
        biblioteki=$(pkg-config --libs libgcab-1.0 gio-2.0 zlib) ;;
    aktualizacje)
        dodatkowe="$zrodla/online/lista_aktualizacji.cpp $zrodla/online/konfiguracja.cpp" ;;
    *) echo "nieznany cel: $cel" >&2; exit 2 ;;
    esac
    # shellcheck disable=SC2086
    "$CXX" -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
        -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        -DQT_NO_KEYWORDS -I"$zrodla" $qt_flagi $flagi \
        "$tutaj/${cel}_fuzz.cpp" $persystencja $dodatkowe \
        $qt_biblioteki $biblioteki -o "$wyjscie/${cel}_fuzz"
    echo "$wyjscie/${cel}_fuzz"
done
