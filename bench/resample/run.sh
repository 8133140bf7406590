#!/usr/bin/env bash
# ResampleBitmap beside Pillow's BOX resize and Qt's smooth scaling of the same
# 24-bit source (and of a 32-bit one for reference; one thread), side by side.
#   bench/resample/run.sh [build-dir] [rounds]      (defaults: build, 3)
# Needs Pillow (Debian python3-pil). See pillow_box.py for the method.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
bin=$build/bench/resample/resample_bench
[ -x "$bin" ] || { echo "no $bin: build the resample_bench target first" >&2; exit 1; }

# The python3 that has Pillow (a python3 installed elsewhere may shadow Debian's).
py=python3
"$py" -c 'import PIL' 2>/dev/null || py=/usr/bin/python3
"$py" -c 'import PIL' 2>/dev/null || { echo "Pillow not found (python3-pil)" >&2; exit 1; }
exec "$py" "$here/pillow_box.py" "$bin" "${2:-3}"
