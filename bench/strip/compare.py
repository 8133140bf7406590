#!/usr/bin/env python3
"""The picture strip's fill beside three tjbench decodes of the same file.

    compare.py STRIP_BENCH_BINARY [ROUNDS]

Writes the generated 4000 x 3000 picture to a temporary file, then ROUNDS
times (default 3) runs, one after the other so both see the same machine load:
the strip benchmark on that file (one fill: three pictures read from the
catalogue's database, decoded at 1/8, shown stretched, resampled to 164 x 122,
shown again; about 2 s) and tjbench on the same file at scale 1/8 (2 s after a
0.5 s warm-up). tjbench counts full-size pixels in its Mpixels/s, which is
converted back to time per decode and multiplied by three. The best round of
each is shown, and the ratio fill / tjbench of each round as min and median.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from tjbench import tjbench_ms  # noqa: E402


def strip_ms(binary, path):
    out = subprocess.run(
        [binary, f"--jpeg={path}", "--benchmark_min_time=2", "--benchmark_format=json"],
        check=True, capture_output=True, text=True).stdout
    return {b["name"].removesuffix("/real_time"): b["real_time"]
            for b in json.loads(out)["benchmarks"]}



def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    work = tempfile.mkdtemp()
    try:
        path = os.path.join(work, "photo-4000x3000.jpg")
        subprocess.run([binary, f"--write-fixture={path}"], check=True)
        best = {}
        ratios = []
        cold = []
        for _ in range(rounds):
            ours = strip_ms(binary, path)
            for name, ms in ours.items():
                best[name] = min(best.get(name, ms), ms)
            tj = 3 * tjbench_ms(path, "1/8", benchtime=2)
            best["tjbench"] = min(best.get("tjbench", tj), tj)
            ratios.append(ours["StripFill/3x4000x3000/178x465"] / tj)
            cold.append(ours["StripFillReadAgain/3x4000x3000/178x465"] / tj)
        fill = best["StripFill/3x4000x3000/178x465"]
        tj = best["tjbench"]
        print(f"{'what':46} {'ms':>8}")
        print(f"{'strip fill, 3 pictures, 178 x 465 panel':46} {fill:8.2f}")
        print(f"{'  the same, every picture read again':46} "
              f"{best['StripFillReadAgain/3x4000x3000/178x465']:8.2f}")
        print(f"{'tjbench, 3 decodes at 1/8':46} {tj:8.2f}")
        print(f"{'  our JPEG layer, 3 decodes at 1/8':46} "
              f"{best['DecodeJPEG/3x4000x3000/1/8']:8.2f}")
        print(f"{'  the fill reading its 3 picture fields':46} "
              f"{best['ReadPictureFields/3x4000x3000']:8.2f}")
        print(f"fill / tjbench, best rounds = {fill / tj:.2f}")
        print(f"fill / tjbench per round: min {min(ratios):.2f}, "
              f"median {statistics.median(ratios):.2f} over {len(ratios)} rounds")
        print(f"read again / tjbench per round: min {min(cold):.2f}, "
              f"median {statistics.median(cold):.2f}")
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    main()
