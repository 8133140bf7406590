"""tjbench's time per decode of one file at one scale, for the compare scripts."""

import subprocess


def tjbench_ms(path, scale, benchtime=1):
    """Mean ms per decode: tjbench counts full-size pixels in its Mpixels/s."""
    out = subprocess.run(
        ["tjbench", path, "-scale", scale, "-benchtime", str(benchtime), "-warmup", "0.5",
         "-nowrite", "-quiet"], check=True, capture_output=True, text=True).stdout
    line = next(l for l in out.splitlines() if l.startswith("BGR"))
    width, height, perf = int(line.split()[4]), int(line.split()[5]), float(line.split()[-1])
    return width * height / (perf * 1e6) * 1e3
