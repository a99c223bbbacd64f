#!/bin/sh
# Builds the libFuzzer target of the stream and list reader with clang, outside the main build:
#   fuzz/build.sh [output folder]          (default: fuzz/build)
# Then run, for example:
#   fuzz/build/czytnik_fuzz -max_len=4096 -rss_limit_mb=1024 -max_total_time=60 fuzz/corpus
# Every source of the persistence library goes in, with AddressSanitizer and UBSan.
set -eu
tutaj=$(cd "$(dirname "$0")" && pwd)
zrodla="$tutaj/../src"
wyjscie=${1:-"$tutaj/build"}
mkdir -p "$wyjscie"
CXX=${CXX:-clang++}
qt_flagi=$(pkg-config --cflags Qt6Core)
qt_biblioteki=$(pkg-config --libs Qt6Core)
# shellcheck disable=SC2086
"$CXX" -std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer \
    -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -I"$zrodla" $qt_flagi \
    "$tutaj/czytnik_fuzz.cpp" "$zrodla"/persistence/*.cpp \
    $qt_biblioteki -o "$wyjscie/czytnik_fuzz"
echo "$wyjscie/czytnik_fuzz"
