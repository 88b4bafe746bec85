#!/usr/bin/env bash
# Sets everything up, builds Tintora with its tests and runs the whole suite.
# Arguments go to CMake (CI gives -DTINTORA_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")"
bash ./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTINTORA_TESTS=ON -DTINTORA_BENCH=ON "$@"
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
