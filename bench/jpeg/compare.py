#!/usr/bin/env python3
"""The JPEG layer beside tjbench on the same files and scales.

    compare.py JPEG_BENCH_BINARY [ROUNDS]

Writes the generated pictures to a temporary folder, then for each picture and
scale runs our decode (Google Benchmark, about 1 s) and tjbench (1 s after a
0.5 s warm-up) one after the other, ROUNDS times (default 3), so both see the
same machine load. Each run gives a mean time per decode; the table shows the
best round of each. Both decode into a reused buffer; tjbench counts full-size
pixels in its Mpixels/s, which is converted back to time per decode.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tjbench import tjbench_ms  # noqa: E402

SCALES = ["1/1", "1/2", "1/4", "1/8"]


def ours_ms(binary, path, bench):
    out = subprocess.run(
        [binary, f"--jpeg={path}", f"--benchmark_filter=^{bench.replace('.', '[.]')}/real_time$",
         "--benchmark_min_time=1", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    return json.loads(out)["benchmarks"][0]["real_time"]



def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    work = tempfile.mkdtemp()
    try:
        files = subprocess.run([binary, f"--write-fixtures={work}"], check=True,
                               capture_output=True, text=True).stdout.split()
        best = {}
        for _ in range(rounds):
            for path in files:
                name = os.path.basename(path)
                for scale in SCALES:
                    o = ours_ms(binary, path, f"DecodeJPEG/{name}/{scale}")
                    t = tjbench_ms(path, scale)
                    key = (name, scale)
                    prev = best.get(key, (o, t))
                    best[key] = (min(prev[0], o), min(prev[1], t))
                fresh = ours_ms(binary, path, f"DecodeJPEGFresh/{name}/1/1")
                best[(name, "fresh")] = min(best.get((name, "fresh"), (fresh, 0))[0], fresh), 0
        print(f"{'picture':22} {'scale':5} {'ours ms':>9} {'tjbench ms':>11} {'ours/tjbench':>13}")
        for path in files:
            name = os.path.basename(path)
            for scale in SCALES:
                o, t = best[(name, scale)]
                print(f"{name:22} {scale:5} {o:9.2f} {t:11.2f} {o / t:13.2f}")
        for path in files:
            name = os.path.basename(path)
            print(f"{name}: full size into a new bitmap each time: "
                  f"{best[(name, 'fresh')][0]:.2f} ms")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
