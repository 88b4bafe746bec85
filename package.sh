#!/usr/bin/env bash
# Makes the Debian package build/tintora_<version>_<arch>.deb from the Release
# build (building only what it installs, and only if that is not built yet) and
# holds it to Debian's rules with lintian.
set -euo pipefail
cd "$(dirname "$0")"
bash ./setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target tintora_app docs
rm -f build/tintora_*.deb
(cd build && cpack)
lintian --fail-on error,warning build/tintora_*.deb
