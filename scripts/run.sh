#!/usr/bin/env bash
# Installs what is missing, builds, and starts the reader on the sample book.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
if [ -x build/sample/folistra ]; then
  cd build/sample && exec ./folistra
fi
echo "The sample databases are in build/sample/ (book) and build/sample/info/ (catalogue)."
