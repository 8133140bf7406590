#!/usr/bin/env bash
# The picture strip's fill beside three tjbench decodes of the same file at
# the same scale, with the ratio.
#   bench/strip/run.sh [build-dir] [rounds]      (defaults: build, 3)
# Needs tjbench (Debian libjpeg-turbo-progs). See compare.py for the method.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
bin=$build/bench/strip/strip_bench
[ -x "$bin" ] || { echo "no $bin: build the strip_bench target first" >&2; exit 1; }
command -v tjbench >/dev/null || { echo "tjbench not found (libjpeg-turbo-progs)" >&2; exit 1; }
exec python3 "$here/compare.py" "$bin" "${2:-3}"
