#!/usr/bin/env bash
# Builds everything and runs every test.
#
#   scripts/test.sh             Debug build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

build="build"
options=(-DCMAKE_BUILD_TYPE=Debug)
case "${1:-}" in
    "") ;;
    --sanitize)
        build="build-asan"
        options+=(-DTOLVANE_SANITIZE=ON)
        export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
        export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
        ;;
    *)
        echo "usage: scripts/test.sh [--sanitize]" >&2
        exit 2
        ;;
esac

scripts/install-deps.sh
cmake -S . -B "$build" -G Ninja "${options[@]}"
cmake --build "$build" -j"$(nproc)"
# The tests lay out installations and register components; keep that away
# from the user's own registry.
export TOLVANE_REGISTRY="$root/$build/test-registry.json"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
