"""Times the codecs kova-pc98 against Python's own cp932 codec on the same KOVA text, one CPU.

    python_codecs.py ROUNDS FILE...

For each file (KOVA text in the PC-98 layout, named KIND.kova) and each of three operations,
both codecs run once a round, taking turns, and the ratio of cp932's time to kova-pc98's is
taken in each round (above 1: kova-pc98 is faster); the median over the rounds is printed,
beside kova-pc98's MB/s (1 MB = 10^6 bytes of KOVA text) and its floor of 1.00:

    decode  data.decode('kova-pc98')          against data.decode('cp932', 'replace')
    encode  text.encode('kova-pc98')          against text.encode('cp932', 'replace')
    lines   every line of a text file opened with encoding='kova-pc98', against the same
            with encoding='cp932', errors='replace'

cp932 needs 'replace': the PC-98 gaiji lie partly outside CP932, and strict decoding stops at
the first. Both the elapsed and the processor time are taken; the ratio printed is the lower
of the two. A figure below its floor is marked '<' and listed at the end; the exit status is 0
all the same.
"""

import statistics
import sys
import time
from pathlib import Path

import kovafilters  # noqa: F401  (registers the codec)

FLOOR = 1.00


def timed(call):
    wall, cpu = time.perf_counter(), time.process_time()
    call()
    return time.perf_counter() - wall, time.process_time() - cpu


def readlines(path, **how):
    with open(path, newline="", **how) as f:
        for _ in f:
            pass


def operations(path):
    data = path.read_bytes()
    text = data.decode("kova-pc98")
    if text.encode("kova-pc98") != data:
        raise SystemExit(f"{path.name}: kova-pc98 does not give the text back")
    return {
        "decode": (lambda: data.decode("kova-pc98"), lambda: data.decode("cp932", "replace")),
        "encode": (lambda: text.encode("kova-pc98"), lambda: text.encode("cp932", "replace")),
        "lines": (lambda: readlines(path, encoding="kova-pc98"),
                  lambda: readlines(path, encoding="cp932", errors="replace")),
    }


def main():
    rounds = int(sys.argv[1])
    paths = [Path(p) for p in sys.argv[2:]]
    below = []
    print(f"median of {rounds} rounds; ratio: cp932's time over kova-pc98's; < below the floor")
    print(f"{'kind':<8} {'MB':>6}  " + "  ".join(f"{op + ' MB/s':>12} {'ratio':>6}" for op in
                                                   ("decode", "encode", "lines")))
    print(f"{'floor':<8} {'':>6}  " + "  ".join(f"{'':>12} {FLOOR:>6.2f}" for _ in range(3)))
    for path in paths:
        size = path.stat().st_size
        kind = path.stem
        cells = []
        for name, (kova, cp932) in operations(path).items():
            ratios, speeds = [], []
            for _ in range(rounds):
                k = timed(kova)
                c = timed(cp932)
                ratios.append(min(c[0] / k[0], c[1] / max(k[1], 1e-9)))
                speeds.append(size / k[0] / 1e6)
            ratio = statistics.median(ratios)
            mark = "<" if ratio < FLOOR else " "
            if ratio < FLOOR:
                below.append(f"{kind} {name} {ratio:.2f}")
            cells.append(f"{statistics.median(speeds):>12.1f} {ratio:>5.2f}{mark}")
        print(f"{kind:<8} {size / 1e6:>6.1f}  " + "  ".join(cells))
    print("below the floor: " + (", ".join(below) if below else "none"))


if __name__ == "__main__":
    main()
