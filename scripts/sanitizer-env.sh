#!/usr/bin/env bash
# Runs a command with the options of the sanitizer build: every AddressSanitizer and UBSan
# finding ends the program with an error, leaks are checked (scripts/lsan.supp lists the leaks of
# the libraries underneath, not ours).
#   scripts/sanitizer-env.sh cmake --build build-asan
set -euo pipefail
tutaj="$(cd "$(dirname "$0")" && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$tutaj/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
exec "$@"
