#!/usr/bin/env python3
"""ResampleBitmap beside Pillow's BOX resize and Qt's smooth scaling.

    pillow_box.py RESAMPLE_BENCH_BINARY [ROUNDS]

For each case runs, one after the other so all see the same machine load:
the C++ benchmark (ResampleBitmap with its fastest loops and with the portable
ones, and QImage::scaled smooth with one worker thread on the same 24-bit
source, and on a 32-bit one for reference), then Pillow's
Image.resize(..., Image.BOX) on an RGB image of the same size for about 1 s.
ROUNDS times (default 3); the table shows each one's best mean time per call
in milliseconds, and the ratio to Qt on the same source as min and median
over the rounds.
"""
import json
import statistics
import subprocess
import sys
import time

from PIL import Image

CASES = [(4000, 3000, 400, 300), (1600, 1200, 168, 126), (500, 375, 164, 122)]
OURS = ["ResampleBitmap", "ResampleBitmapPortable", "QtSmooth", "QtSmoothRGB32"]


def label(c):
    return f"{c[0]}x{c[1]}->{c[2]}x{c[3]}"


def cpp_ms(binary, case):
    names = "|".join(f"{n}/{label(case)}" for n in OURS)
    out = subprocess.run(
        [binary, f"--benchmark_filter=^({names})/real_time$", "--benchmark_min_time=1",
         "--benchmark_format=json"], check=True, capture_output=True, text=True).stdout
    return {b["name"].split("/")[0]: b["real_time"] for b in json.loads(out)["benchmarks"]}


def pillow_ms(image, tw, th):
    n, start = 0, time.perf_counter()
    while time.perf_counter() - start < 1.0:
        image.resize((tw, th), Image.BOX)
        n += 1
    return (time.perf_counter() - start) / n * 1e3


def main():
    binary = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    images = {c: Image.new("RGB", (c[0], c[1]), (90, 140, 200)) for c in CASES}
    best = {}
    ratios = {c: [] for c in CASES}
    for _ in range(rounds):
        for c in CASES:
            times = cpp_ms(binary, c)
            times["Pillow"] = pillow_ms(images[c], c[2], c[3])
            ratios[c].append(times["ResampleBitmap"] / times["QtSmooth"])
            for k, v in times.items():
                best[(c, k)] = min(best.get((c, k), v), v)
    print(f"{'case':22} {'ours':>8} {'portable':>9} {'Pillow BOX':>11} "
          f"{'Qt 24-bit':>10} {'Qt 32-bit':>10} {'ours/Qt24 min':>14} {'median':>7}")
    for c in CASES:
        ours, portable = best[(c, "ResampleBitmap")], best[(c, "ResampleBitmapPortable")]
        pil, qt, qt32 = best[(c, "Pillow")], best[(c, "QtSmooth")], best[(c, "QtSmoothRGB32")]
        print(f"{label(c):22} {ours:8.3f} {portable:9.3f} {pil:11.3f} {qt:10.3f} {qt32:10.3f} "
              f"{min(ratios[c]):14.2f} {statistics.median(ratios[c]):7.2f}")


if __name__ == "__main__":
    main()
