#!/usr/bin/env bash
# Sets everything up, makes a release build and starts Tintora.
set -euo pipefail
cd "$(dirname "$0")"
bash ./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTINTORA_TESTS=OFF -DTINTORA_BENCH=OFF
cmake --build build -j"$(nproc)" --target tintora_app
exec ./build/tintora
