#!/usr/bin/env python3
"""The loudness meter against the EBU's reference signals, and the check on a fixture recipe
that comes out hot when it is not levelled. Needs the sound tools: `make sounds` runs it
before rendering (tools/sounds/README.md)."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import loudness  # noqa: E402
import render  # noqa: E402


def tone(path, seconds, db, then_db=None):
    """A stereo 1 kHz sine at `db` dBFS (then as long again at `then_db`)."""
    def sine(out, level):
        subprocess.run(["sox", "-n", "-r", "48000", "-c", "2", "-b", "24", out, "synth",
                        str(seconds), "sine", "1000", "gain", str(level)], check=True)
    if then_db is None:
        sine(path, db)
        return
    sine(path + ".a.wav", db)
    sine(path + ".b.wav", then_db)
    subprocess.run(["sox", path + ".a.wav", path + ".b.wav", path], check=True)


class Meter(unittest.TestCase):
    def test_reference_tones_read_as_the_standard_says(self):
        # EBU Tech 3341 cases 1 and 2: a stereo 1 kHz sine at -23 and -33 dBFS.
        with tempfile.TemporaryDirectory() as tmp:
            for db in (-23, -33):
                f = os.path.join(tmp, f"tone{-db}.wav")
                tone(f, 20, db)
                lu, pk = loudness.measure(f)
                self.assertAlmostEqual(lu, db, delta=0.1)
                self.assertAlmostEqual(pk, db, delta=0.1)

    def test_silence_below_the_gate_does_not_lower_the_reading(self):
        with tempfile.TemporaryDirectory() as tmp:
            f = os.path.join(tmp, "gated.wav")
            tone(f, 10, -23, then_db=-90)
            self.assertAlmostEqual(loudness.measure(f)[0], -23, delta=0.1)

    def test_a_click_shorter_than_a_block_is_measured_on_its_own_length(self):
        with tempfile.TemporaryDirectory() as tmp:
            short, long_ = os.path.join(tmp, "short.wav"), os.path.join(tmp, "long.wav")
            tone(short, 0.1, -23)
            tone(long_, 5, -23)
            self.assertAlmostEqual(loudness.measure(short)[0], loudness.measure(long_)[0],
                                   delta=0.3)


class Check(unittest.TestCase):
    def test_a_hot_recipe_is_named_and_levelling_brings_it_to_its_target(self):
        entries = render.load_entries(("hot.txt",), here=os.path.join(HERE, "testdata"))
        self.assertEqual(len(entries), 1)
        e = entries[0]
        with tempfile.TemporaryDirectory() as tmp, tempfile.TemporaryDirectory() as out:
            cut = render.render(e, tmp)
            dst = os.path.join(out, e.name + ".ogg")
            os.makedirs(os.path.dirname(dst))
            # as it renders before levelling: peak-normalised, far above the effects
            pcm = os.path.join(tmp, "pcm.wav")
            subprocess.run(["sox", cut, "-b", "16", pcm], check=True)
            subprocess.run(["oggenc", "-Q", "-o", dst, pcm], check=True)
            _, errors = render.check(entries, out)
            self.assertEqual(len(errors), 1, errors)
            self.assertIn("Test/hotBuzz", errors[0])
            self.assertRegex(errors[0], r"1[0-9]\.[0-9] LU above the effect target of -18 LUFS")
            # levelled, as `make sounds` renders it
            render.encode(e, cut, dst, "3", tmp)
            lines, errors = render.check(entries, out)
            self.assertEqual(errors, [], "\n".join(lines))


if __name__ == "__main__":
    unittest.main()
