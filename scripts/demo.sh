#!/usr/bin/env bash
# Builds Tolvane and starts it on a demo installation in ./demo.
#
# The first run lays the installation out with a new, empty database and a
# random database password (kept in demo/tolvane.ini, readable by you only).
# Later runs keep the database and bring the program files up to date.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
# Only the program and what an installation holds; the tests and benchmarks
# are built by scripts/test.sh.
cmake --build build-release -j"$(nproc)" --target tolvane tolvex tolvane-setup tolvregsvr help_file

if [ ! -e demo/tolv/tolv.tvx ]; then
    build-release/bin/tolvane-setup --demo --target demo
else
    # The setup tool never touches an existing database; refresh only the
    # program's own files.
    for f in tolvane tolvregsvr libtolvex.so; do
        cp -f "build-release/bin/$f" "demo/$f"
    done
    for d in images text help; do
        mkdir -p "demo/$d"
        cp -f "build-release/bin/$d"/* "demo/$d/"
    done
    build-release/bin/tolvregsvr /s "$root/demo/libtolvex.so"
fi

exec "$root/demo/tolvane" "$@"
