#!/usr/bin/env python3
"""Integrated loudness of the game's sounds (ITU-R BS.1770 / EBU R128: K-weighting, 400 ms
blocks every 100 ms, an absolute gate at -70 LUFS and a relative one 10 LU below), the
targets every loudness group is levelled to, and the check that `make sounds` runs.

    python3 tools/sounds/loudness.py [FILE.ogg|DIR ...]   prints the table

sox decodes, resamples to 48 kHz and applies the two K-weighting filters; the gating is done
here on the filtered samples. A clip shorter than one block is measured as one block of its
own length, so a click is not made quieter by the silence around it.
"""
import array
import math
import os
import subprocess
import sys

# Integrated loudness every group is levelled to (LUFS), and how far a rendered file may
# land from it. One-shot effects and voices sit at one level, so the volume a template or the
# code gives a sound is the only thing that makes it louder or softer than another; loops
# that play under the action (ambience, the fire, the wind) and the music sit lower.
TARGETS = {
    "effect": -18.0,
    "voice": -18.0,
    "jingle": -18.0,
    "ambient": -22.0,
    "music": -18.0,
}
TOLERANCE = 1.0  # LU either side of the target
PEAK_CEILING = {"effect": -1.0, "voice": -1.0, "jingle": -1.0, "ambient": -1.0, "music": -1.0}

RATE = 48000
HEADROOM = 10.0
# BS.1770-4 K-weighting at 48 kHz: a high shelf (head effect), then the RLB high-pass.
SHELF = ("1.53512485958697", "-2.69169618940638", "1.19839281085285",
         "1.0", "-1.69065929318241", "0.73248077421585")
HIGHPASS = ("1.0", "-2.0", "1.0", "1.0", "-1.99004745483398", "0.99007225036621")


def _samples(path, weighted):
    """The file as float samples, interleaved, and its channel count: K-weighted at 48 kHz
    and HEADROOM dB down, or as they are."""
    ch = subprocess.run(["soxi", "-c", path], capture_output=True, text=True, check=True)
    channels = int(ch.stdout.strip())
    cmd = ["sox", "-V1", "-D", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-"]
    if weighted:
        # headroom first: resampling and the shelf may go over full scale, where sox clips
        cmd += ["gain", str(-HEADROOM), "rate", "-v", str(RATE), "biquad", *SHELF,
                "biquad", *HIGHPASS]
    raw = subprocess.run(cmd, capture_output=True, check=True).stdout
    a = array.array("f")
    a.frombytes(raw[: len(raw) - len(raw) % 4])
    if sys.byteorder != "little":
        a.byteswap()
    return a, channels


def _power(samples, channels, start, end):
    """Mean square over frames [start, end), summed over channels (all weighted 1)."""
    seg = samples[start * channels:end * channels]
    if not seg:
        return 0.0
    return math.fsum(x * x for x in seg) / (end - start)


def integrated(samples, channels):
    """Gated integrated loudness in LUFS (-inf for silence) of K-weighted samples."""
    frames = len(samples) // channels
    block = int(0.4 * RATE)
    step = int(0.1 * RATE)
    if frames == 0:
        return float("-inf")
    if frames <= block:
        powers = [_power(samples, channels, 0, frames)]
    else:
        # 100 ms pieces summed four at a time: each sample is squared once
        pieces = [_power(samples, channels, s, s + step) * step
                  for s in range(0, frames - step + 1, step)]
        powers = [sum(pieces[i:i + 4]) / block for i in range(0, len(pieces) - 3)]

    def lufs(p):
        return -0.691 + 10 * math.log10(p) if p > 0 else float("-inf")

    gated = [p for p in powers if lufs(p) > -70]
    if not gated:
        return float("-inf")
    relative = lufs(sum(gated) / len(gated)) - 10
    gated = [p for p in gated if lufs(p) > relative]
    return lufs(sum(gated) / len(gated))


def measure(path):
    """(integrated loudness in LUFS, sample peak in dBFS) of a sound file."""
    w, channels = _samples(path, True)
    lu = integrated(w, channels) + HEADROOM
    plain, _ = _samples(path, False)
    peak = max((abs(x) for x in plain), default=0.0)
    return lu, (20 * math.log10(peak) if peak > 0 else float("-inf"))


def judge(name, group, lufs, peak):
    """An error text naming the sound, or "" when it sits on its group's target."""
    target = TARGETS[group]
    if lufs > target + TOLERANCE:
        return (f"{name}: {lufs:.1f} LUFS is {lufs - target:.1f} LU above the {group} target "
                f"of {target:.0f} LUFS")
    if lufs < target - TOLERANCE:
        return (f"{name}: {lufs:.1f} LUFS is {target - lufs:.1f} LU below the {group} target "
                f"of {target:.0f} LUFS")
    if peak > PEAK_CEILING[group] + 0.05:
        return f"{name}: peaks at {peak:.1f} dBFS, over the {group} ceiling of " \
               f"{PEAK_CEILING[group]:.0f} dBFS"
    return ""


def energy_mean(values):
    """The loudness of a group: the mean of its members' energies, in LUFS."""
    finite = [v for v in values if v != float("-inf")]
    if not finite:
        return float("-inf")
    return 10 * math.log10(sum(10 ** (v / 10) for v in finite) / len(finite))


def table(rows):
    """rows: (name, group, lufs, peak). Lines of the per-sound and per-group table."""
    out = [f"{'sound':<44} {'group':<8} {'LUFS':>6} {'peak':>6}"]
    for name, group, lu, pk in rows:
        out.append(f"{name:<44} {group:<8} {lu:6.1f} {pk:6.1f}")
    out.append("")
    out.append(f"{'group':<8} {'sounds':>6} {'LUFS':>6} {'min':>6} {'max':>6} {'target':>7}")
    for g in TARGETS:
        vals = [r[2] for r in rows if r[1] == g]
        if vals:
            out.append(f"{g:<8} {len(vals):6d} {energy_mean(vals):6.1f} {min(vals):6.1f} "
                       f"{max(vals):6.1f} {TARGETS[g]:7.0f}")
    return out


def main(argv):
    files = []
    for a in argv or [os.path.join(os.path.dirname(__file__), "..", "..", "content", "sounds")]:
        if os.path.isdir(a):
            for d, _, names in os.walk(a):
                files += [os.path.join(d, n) for n in names if n.endswith((".ogg", ".wav"))]
        else:
            files.append(a)
    rows = []
    for f in sorted(files):
        lu, pk = measure(f)
        rows.append((os.path.splitext(os.path.basename(f))[0], "?", lu, pk))
    for line in table(rows):
        print(line)


if __name__ == "__main__":
    main(sys.argv[1:])
