#!/usr/bin/env bash
# Opening the picture viewer beside tjbench decoding the same 4000 x 3000
# file at the scale the viewer decodes at (full size), in one run.
#   bench/viewimage/run.sh [build-dir] [rounds]      (defaults: build, 5)
# Needs tjbench (Debian libjpeg-turbo-progs). See compare.py for the method.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
bin=$build/bench/viewimage/bench_viewimage
[ -x "$bin" ] || { echo "no $bin: build the bench_viewimage target first" >&2; exit 1; }
command -v tjbench >/dev/null || { echo "tjbench not found (libjpeg-turbo-progs)" >&2; exit 1; }
exec python3 "$here/compare.py" "$bin" "${2:-5}"
