#!/usr/bin/env python3
"""Renders every sound of the game from the text recipes next to this script into
content/sounds/ as Ogg Vorbis, each levelled to its loudness group's target, writes the
catalogue content/sounds/sounds.json, then measures every file against its target.

    python3 tools/sounds/render.py [--out DIR] [--only SUBSTRING] [--keep-wav DIR]
                                [--catalogue-only] [--check]

Recipes live in effects.txt, eggs.txt and music.txt (format: README.md). Tools: sox,
espeak-ng, abc2midi, fluidsynth with the General MIDI soundfont, oggenc. Everything is
deterministic: sox runs with a fixed random seed, so the same recipe gives the same file.
Exits non-zero naming every sound off its loudness target.
"""
import argparse
import array
import json
import math
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

import loudness

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 44100

# Loudness groups: each is levelled to its integrated loudness target (loudness.py, written
# down in README.md) under a sample-peak ceiling. A sound too peaky to get there by gain alone
# goes through a look-ahead peak limiter.
LEVELS = loudness.TARGETS


class Entry:
    def __init__(self, kind, name, src):
        self.kind = kind  # "sound", "voice" or "music"
        self.name = name
        self.src = src
        self.about = ""
        self.layers = []  # (delay seconds, synth channels, sox arguments)
        self.says = []  # (delay, espeak arguments, text, sox effects)
        self.post = []
        self.loop = None  # crossfade seconds (sound) or one pass in seconds (music)
        self.level = "effect"
        self.abc = None
        self.channels = 1
        self.spare = ""  # why a sound that nothing plays is kept


def parse(path):
    entries = []
    cur = None
    with open(path, encoding="utf-8") as f:
        for num, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            where = f"{os.path.basename(path)}:{num}"
            m = re.match(r"^\[(sound|voice|music) (.+)\]$", line.strip())
            if m:
                cur = Entry(m.group(1), m.group(2).strip(), where)
                cur.channels = 2 if cur.kind == "music" else 1
                cur.level = {"sound": "effect", "voice": "voice", "music": "music"}[cur.kind]
                entries.append(cur)
                continue
            if cur is None:
                sys.exit(f"{where}: a line before the first [entry]")
            key, _, value = line.strip().partition(":")
            value = value.strip()
            km = re.match(r"^(layer|say)(?: ([0-9.]+))?(?: x([0-9]+))?$", key.strip())
            if km:
                delay = float(km.group(2) or 0)
                if km.group(1) == "layer":
                    cur.layers.append((delay, int(km.group(3) or 1), value))
                else:
                    # say: ESPEAK-ARGS "TEXT" | SOX-EFFECTS
                    sm = re.match(r'^(.*?)"(.*)"\s*(?:\|(.*))?$', value)
                    if not sm:
                        sys.exit(f'{where}: say needs espeak options, "text" and | effects')
                    cur.says.append((delay, sm.group(1).strip(), sm.group(2),
                                     (sm.group(3) or "").strip()))
            elif key == "about":
                cur.about = value
            elif key == "post":
                cur.post.append(value)
            elif key == "loop":
                cur.loop = float(value)
            elif key == "level":
                if value not in LEVELS:
                    sys.exit(f"{where}: level is one of {', '.join(LEVELS)}")
                cur.level = value
            elif key == "spare":
                if not value:
                    sys.exit(f"{where}: spare needs the reason the sound is kept")
                cur.spare = value
            elif key == "abc":
                cur.abc = value
            elif key == "channels":
                cur.channels = int(value)
            else:
                sys.exit(f"{where}: unknown key {key!r}")
    return entries


def run_bytes(args, data=None):
    r = subprocess.run(args, capture_output=True, input=data)
    if r.returncode != 0:
        sys.exit(f"failed: {shlex.join(args)}\n{r.stderr.decode(errors='replace')}")
    return r.stdout


def run(args, **kw):
    r = subprocess.run(args, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        sys.exit(f"failed: {shlex.join(args)}\n{r.stderr}")
    return r


def sox(*args, input_bytes=None):
    # -R: repeatable noise; -D: no dither, so silence stays silent
    if input_bytes is not None:
        return run_bytes(["sox", "-R", "-D", "-V1", *args], input_bytes)
    return run(["sox", "-R", "-D", "-V1", *args])


def length_of(wav):
    return float(run(["soxi", "-D", wav]).stdout.strip())


def stats(wav):
    out = sox(wav, "-n", "stats").stderr
    rms = pk = None
    for line in out.splitlines():
        if line.startswith("RMS lev dB"):
            rms = float(line.split()[3])
        elif line.startswith("Pk lev dB"):
            pk = float(line.split()[3])
    return rms, pk


def mix(parts, out, channels):
    """parts: list of (delay, wav). Mixed at full level each (no 1/n scaling)."""
    if len(parts) == 1 and parts[0][0] == 0:
        shutil.copy(parts[0][1], out)
        return
    padded = []
    for i, (delay, wav) in enumerate(parts):
        p = f"{out}.pad{i}.wav"
        sox(wav, "-r", str(RATE), "-c", str(channels), p, "pad", f"{delay:.4f}", "0")
        padded.append(p)
    if len(padded) == 1:
        shutil.copy(padded[0], out)
        return
    args = ["-m"]
    for p in padded:
        args += ["-v", "1", p]
    sox(*args, out)


def crackle(path, spec):
    """crackle SECONDS RATE DECAY SEED: random clicks, RATE a second on average, each a burst
    of noise dying away with time constant DECAY seconds, of random strength (many soft, few
    loud). Sox has no sparse random source; fire, sparks, hail and shards are made of these."""
    seconds, rate, decay, seed = (float(x) for x in spec.split())
    rnd = random.Random(int(seed))
    n = int(seconds * RATE)
    buf = [0.0] * n
    t = rnd.expovariate(rate)
    span = int(decay * RATE * 7)
    while t < seconds:
        start = int(t * RATE)
        amp = rnd.random() ** 2.5
        for k in range(min(span, n - start)):
            buf[start + k] += amp * math.exp(-k / (decay * RATE)) * rnd.uniform(-1, 1)
        t += rnd.expovariate(rate)
    peak = max(1e-9, max(abs(v) for v in buf))
    pcm = array.array("h", (int(v / peak * 30000) for v in buf))
    import wave
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def render_layers(e, tmp):
    parts = []
    for i, (delay, voices, spec) in enumerate(e.layers):
        w = os.path.join(tmp, f"layer{i}.wav")
        if spec.startswith("crackle "):
            # crackle ARGS | sox effects
            gen, _, effects = spec[len("crackle "):].partition("|")
            raw = os.path.join(tmp, f"layer{i}.raw.wav")
            crackle(raw, gen)
            sox(raw, "-c", str(e.channels), w, *shlex.split(effects))
        else:
            # xN: the synth makes N tones side by side (one a channel) that `remix -` sums
            sox("-r", str(RATE), "-c", str(voices), "-n", "-c", str(e.channels), w,
                *shlex.split(spec))
        parts.append((delay, w))
    for i, (delay, opts, text, effects) in enumerate(e.says):
        raw = os.path.join(tmp, f"say{i}.raw.wav")
        run(["espeak-ng", *shlex.split(opts), "-w", raw, text])
        w = os.path.join(tmp, f"say{i}.wav")
        # the voice alone, silence trimmed, then shaped: it must not sound like a synthesiser
        sox(raw, "-r", str(RATE), "-c", "1", w, "silence", "1", "0.01", "-50d", "reverse",
            "silence", "1", "0.01", "-50d", "reverse", *shlex.split(effects))
        parts.append((delay, w))
    return parts


def render_abc(e, tmp):
    mid = os.path.join(tmp, "tune.mid")
    run(["abc2midi", os.path.join(HERE, "music", e.abc), "-o", mid])
    w = os.path.join(tmp, "tune.wav")
    run(["fluidsynth", "-ni", "-q", "-g", "0.5", "-r", str(RATE), "-F", w, SOUNDFONT, mid])
    return [(0, w)]


def make_loop(src, out, e):
    if e.kind == "music":
        # The tune is written to play its loop twice; the second pass already carries the
        # first one's reverb and release tails at its start, exactly as the loop will when it
        # wraps around, so one pass cut from there joins itself without a seam.
        sox(src, out, "trim", f"{e.loop:.5f}", f"{e.loop:.5f}")
    else:
        # Noise beds: the render runs CROSSFADE seconds past the loop; that overrun is faded
        # out over the loop's faded-in head.
        total = length_of(src)
        c = e.loop
        body = total - c
        head = out + ".head.wav"
        tail = out + ".tail.wav"
        sox(src, head, "trim", "0", f"{body:.5f}", "fade", "q", f"{c:.5f}")
        sox(src, tail, "trim", f"{body:.5f}", "fade", "q", "0", f"{c:.5f}", f"{c:.5f}",
            "pad", "0", f"{body - c:.5f}")
        sox("-m", "-v", "1", head, "-v", "1", tail, out)
    # No fade at either end: the end runs on into the start as the music runs on, so a
    # fade there would be a dip heard at every turn of the loop.


def render(e, tmp):
    if e.abc:
        parts = render_abc(e, tmp)
    else:
        parts = render_layers(e, tmp)
    if not parts:
        sys.exit(f"{e.src}: {e.name} has nothing to render")
    mixed = os.path.join(tmp, "mix.wav")
    mix(parts, mixed, e.channels)
    shaped = os.path.join(tmp, "shaped.wav")
    post = [a for p in e.post for a in shlex.split(p)]
    if not e.loop and not e.abc:
        post = ["pad", "0", "1.5", *post]  # room for reverb tails; trimmed again below
    sox(mixed, "-c", str(e.channels), shaped, *post) if post else shutil.copy(mixed, shaped)
    cut = os.path.join(tmp, "cut.wav")
    if e.loop:
        make_loop(shaped, cut, e)
    else:
        # a one-shot: no silence at the end, a short fade so it ends at rest
        trimmed = os.path.join(tmp, "trimmed.wav")
        sox(shaped, trimmed, "gain", "-n", "-3", "reverse", "silence", "1", "0.005", "-60d",
            "reverse")
        sox(trimmed, cut, "fade", "q", "0.002", f"{length_of(trimmed):.5f}", "0.03")
    return cut


def limited(src, out, gain, limit_at, loop=False):
    """`gain` dB through a look-ahead peak limiter holding every sample under `limit_at`: the
    gain falls over up to 3 ms before a peak that would pass it and recovers over about 60 ms
    after. Sox has none that holds a hard ceiling; effects are short, so plain Python does.
    A loop is limited as the middle of three copies of itself, so the gain runs on across
    its seam as the sound does."""
    if loop:
        three = out + ".three.wav"
        sox(src, src, src, three)
        middle = out + ".middle.wav"
        limited(three, middle, gain, limit_at)
        sox(middle, out, "trim", f"{length_of(src):.6f}", f"{length_of(src):.6f}")
        return
    channels = int(run(["soxi", "-c", src]).stdout.strip())
    raw = run_bytes(["sox", "-V1", "-D", src, "-t", "raw", "-e", "floating-point", "-b", "32",
                     "-"])
    x = array.array("f")
    x.frombytes(raw)
    limit = 10 ** (limit_at / 20)
    k = 10 ** (gain / 20)
    frames = len(x) // channels
    need = [1.0] * frames  # the gain each frame may have at most
    for i in range(frames):
        p = max(abs(x[i * channels + c]) for c in range(channels)) * k
        if p > limit:
            need[i] = limit / p
    # backwards: the gain ramps down over the 3 ms before each frame that needs it lower
    step = 1 / (0.003 * RATE)
    for i in range(frames - 2, -1, -1):
        need[i] = min(need[i], need[i + 1] + step)
    # forwards: after a peak the gain comes back up slowly
    release = 1 - math.exp(-1 / (0.06 * RATE))
    out_gain, g = need, 1.0
    for i in range(frames):
        g = min(need[i], g + (1 - g) * release)
        out_gain[i] = g
    y = array.array("f", (x[i] * k * out_gain[i // channels] for i in range(len(x))))
    sox("-t", "raw", "-e", "floating-point", "-b", "32", "-r", str(RATE), "-c", str(channels),
        "-", out, input_bytes=y.tobytes())


def level(e, cut, tmp, limit_at):
    """The sound at its group's loudness target with its peaks under `limit_at` dBFS, as
    16-bit PCM: by gain alone where the peaks allow, else through the limiter."""
    target = LEVELS[e.level]
    if not e.loop:
        # no DC offset: it is inaudible but spends the peak's room (a loop keeps its seam)
        centred = os.path.join(tmp, "centred.wav")
        sox(cut, centred, "highpass", "10")
        cut = centred
    lu, pk = loudness.measure(cut)
    if pk == float("-inf") or lu == float("-inf"):
        sys.exit(f"{e.src}: {e.name} renders silent")
    final = os.path.join(tmp, "final.wav")
    gain = target - lu
    if pk + gain <= limit_at:
        sox(cut, "-b", "16", final, "gain", f"{gain:.3f}")
        return final
    # The limiter takes a little loudness off the peaks it holds; a few rounds find the gain
    # that lands on the target.
    shaped = os.path.join(tmp, "limited.wav")
    for _ in range(8):
        limited(cut, shaped, gain, limit_at, bool(e.loop))
        got, _ = loudness.measure(shaped)
        if abs(target - got) < 0.15:
            break
        gain += target - got
    sox(shaped, "-b", "16", final)
    return final


def encode(e, cut, dst, quality, tmp):
    """Levels the sound and encodes it. Vorbis overshoots the peaks of noisy, bright sounds by
    up to a few dB: the file is decoded again and, when its peak went over the group's
    ceiling, levelled anew with the peaks held lower by the overshoot, so the decoded file
    neither clips nor loses loudness. Returns the levelled PCM."""
    # a fixed stream serial: the same recipe gives the same bytes
    serial = str(zlib.crc32(e.name.encode()) & 0x7FFFFFFF)
    ceiling = loudness.PEAK_CEILING[e.level]
    limit_at = ceiling - 0.6
    for _ in range(6):
        final = level(e, cut, tmp, limit_at)
        run(["oggenc", "-Q", "-q", quality, "-s", serial, "-o", dst, final])
        back = os.path.join(tmp, "decoded.wav")
        run(["oggdec", "-Q", "-o", back, dst])
        _, pk = stats(back)
        if pk <= ceiling + 0.05:
            return final
        # a decoded peak stops at full scale, so one that clipped is held lower by more
        limit_at -= pk - ceiling + (1.0 if pk > -0.1 else 0.1)
    sys.exit(f"{e.src}: {e.name} still peaks at {pk} dBFS after encoding")


def load_entries(files=("effects.txt", "eggs.txt", "music.txt"), here=HERE):
    entries = []
    for f in files:
        entries += parse(os.path.join(here, f))
    names = [e.name for e in entries]
    dup = {n for n in names if names.count(n) > 1}
    if dup:
        sys.exit(f"sounds named twice: {', '.join(sorted(dup))}")
    return entries


def check(entries, out):
    """Measures every rendered file against its group's target; returns (table, errors)."""
    rows, errors = [], []
    for e in entries:
        path = os.path.join(out, e.name + ".ogg")
        if not os.path.exists(path):
            errors.append(f"{e.name}: no file {path}")
            continue
        lu, pk = loudness.measure(path)
        rows.append((e.name, e.level, lu, pk))
        err = loudness.judge(e.name, e.level, lu, pk)
        if err:
            errors.append(f"{e.src}: {err}")
    return loudness.table(rows), errors


def write_catalogue(entries, out):
    catalogue = {
        "about": "Every sound of the game: rendered by tools/sounds/render.py from its "
                 "recipes. tumbledown --check-content reports a name here without a file, "
                 "a file here without a name, and a name nothing plays unless it is spare.",
        "sounds": [],
    }
    for e in entries:
        row = {"name": e.name, "about": e.about, "loop": bool(e.loop)}
        if e.spare:
            row["spare"] = e.spare
        catalogue["sounds"].append(row)
    with open(os.path.join(out, "sounds.json"), "w", encoding="utf-8") as f:
        # one sound a line, so a diff shows which sound changed
        rows = [json.dumps(s, ensure_ascii=False) for s in catalogue["sounds"]]
        f.write('{"about": ' + json.dumps(catalogue["about"], ensure_ascii=False) + ',\n')
        f.write(' "sounds": [\n  ' + ",\n  ".join(rows) + "\n]}\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "content", "sounds"))
    ap.add_argument("--only", default="")
    ap.add_argument("--keep-wav", default="")
    ap.add_argument("--quality", default="3")
    ap.add_argument("--catalogue-only", action="store_true",
                    help="only rewrite sounds.json from the recipes")
    ap.add_argument("--check", action="store_true",
                    help="render nothing: measure the files against the loudness targets")
    a = ap.parse_args()

    entries = load_entries()
    chosen = [e for e in entries if not a.only or a.only in e.name]
    started = time.monotonic()
    if not a.check and not a.catalogue_only:
        for e in chosen:
            with tempfile.TemporaryDirectory() as tmp:
                cut = render(e, tmp)
                dst = os.path.join(a.out, e.name + ".ogg")
                os.makedirs(os.path.dirname(dst), exist_ok=True)
                final = encode(e, cut, dst, a.quality, tmp)
                if a.keep_wav:
                    kw = os.path.join(a.keep_wav, e.name + ".wav")
                    os.makedirs(os.path.dirname(kw), exist_ok=True)
                    shutil.copy(final, kw)
                print(f"{e.name}.ogg  {length_of(final):6.2f} s  "
                      f"{os.path.getsize(dst) // 1024} KB")
        print(f"rendered {len(chosen)} sounds in {time.monotonic() - started:.0f} s")

    if not a.only and not a.check:
        write_catalogue(entries, a.out)
    if a.catalogue_only:
        return
    lines, errors = check(chosen, a.out)
    print("\n".join(lines))
    if errors:
        print("\n".join(errors), file=sys.stderr)
        sys.exit(f"{len(errors)} sound(s) off their loudness target (tools/sounds/README.md)")


if __name__ == "__main__":
    main()
