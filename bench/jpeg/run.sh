#!/usr/bin/env bash
# The JPEG layer beside tjbench on the same files and scales, side by side.
#   bench/jpeg/run.sh [build-dir] [rounds]      (defaults: build, 3)
# Needs tjbench (Debian libjpeg-turbo-progs). See compare.py for the method.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
bin=$build/bench/jpeg/jpeg_bench
[ -x "$bin" ] || { echo "no $bin: build the jpeg_bench target first" >&2; exit 1; }
command -v tjbench >/dev/null || { echo "tjbench not found (libjpeg-turbo-progs)" >&2; exit 1; }
exec python3 "$here/compare.py" "$bin" "${2:-3}"
