"""Measures and shapes sound held as arrays of floats, stereo interleaved. Levels are in dBFS."""

import math
import operator
import subprocess
from array import array

RATE = 44100

# Roughly the ear's sensitivity, so that a bass and a brush at the same level seem equally loud.
EAR = "highpass -1 80 treble 4 1700"


def sox(samples, channels, effects):
    """Runs the samples through a chain of sox effects, which clip anything above 0 dBFS."""
    raw = ["-t", "f32", "-r", str(RATE), "-c", str(channels), "-"]
    command = ["sox", "-R", "-D", *raw, *raw, *effects.split()]
    return array("f", subprocess.check_output(command, input=samples.tobytes()))


def silence(seconds):
    return array("f", [0]) * round(seconds * RATE)


def amplify(samples, decibels):
    factor = 10 ** (decibels / 20)
    return array("f", (sample * factor for sample in samples))


def mix(*layers):
    total = array("f", [0]) * max(map(len, layers))
    for layer in layers:
        total[: len(layer)] = array("f", map(operator.add, total, layer))
    return total


def fade_out(samples, channels, seconds):
    return sox(samples, channels, f"fade h 0.001 {len(samples) // channels}s {seconds:.4f}")


def trim_start(mono):
    threshold = 0.005 * max(map(abs, mono))
    return mono[next(i for i, sample in enumerate(mono) if abs(sample) > threshold) :]


def peak(samples):
    return 20 * math.log10(max(map(abs, samples)))


def rms(samples):
    return 10 * math.log10(_energy(samples) / len(samples))


def loudest_level(mono):
    """How loud a short sound seems: the level of its loudest fifth of a second."""
    return 10 * math.log10(max(_powers(mono, 1, hop=RATE // 100)))


def active_level(samples, channels):
    """How loud a part seems while it plays, leaving out its rests."""
    powers = _powers(samples, channels, hop=RATE // 5)
    threshold = max(powers) / 100
    active = [power for power in powers if power > threshold]
    return 10 * math.log10(sum(active) / len(active))


def _powers(samples, channels, hop):
    heard = sox(samples, channels, EAR)
    window = channels * RATE // 5
    return [_energy(heard[i : i + window]) / window for i in range(0, len(heard), channels * hop)]


def _energy(samples):
    return sum(map(operator.mul, samples, samples))
