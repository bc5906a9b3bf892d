"""Plays an ABC score the way people would, and mixes it in a small room.

A score adds two directives of ours to ABC:

    %%swing 0.64                 where in the beat the off-beat eighth falls; 0.5 is straight
    %%player 2 piano -6 -0.3     MIDI channel, instrument, level in dB, place from -1 (left) to 1

A level is measured while that player plays, so 0 and -6 mean the same for any two instruments.
"""

import math
import random
import re
from dataclasses import replace

from midi import read_notes, synthesize
from samples import RATE, active_level, amplify, mix, sox

RING_SECONDS = 4
LEAD_LEVEL = -34
ROOM = "reverb 42 60 55 80 12 -4"
TONE = {"bass": "highpass 38", "brushes": "highpass 120 treble -3 7000", "accordion": "treble -5 3000",
        "mandolin": "highpass 200 treble -5 3000"}
DEFAULT_TONE = "highpass 90"


def perform(abc):
    """Returns the stereo mix with its last notes ringing out, and the frame of its last bar line."""
    tempo = int(_field(abc, r"Q:1/4=(\d+)"))
    beats_per_bar = int(_field(abc, r"M:(\d)/4"))
    swing = float(_field(abc, r"%%swing (\S+)"))
    notes = read_notes(abc)
    bars = math.floor(notes[-1].start / beats_per_bar) + 1
    seconds = bars * beats_per_bar * 60 / tempo

    parts = []
    for channel, instrument, level, place in re.findall(r"^%%player +(\S+) +(\S+) +(\S+) +(\S+)", abc, re.M):
        written = [note for note in notes if note.channel == int(channel)]
        if instrument == "mandolin":
            written = [stroke for note in written for stroke in _tremolo(note)]
        played = _humanize(written, swing, random.Random(int(channel)))
        dry = synthesize(played, instrument, tempo, seconds + RING_SECONDS)
        parts.append(_seat(dry, instrument, float(level), float(place)))
    return mix(*parts), round(seconds * RATE)


def _field(abc, pattern):
    return re.search("^" + pattern, abc, re.M)[1]


def _tremolo(note):
    """A mandolin holds a long note by picking it again and again."""
    strokes = round(4 * (note.end - note.start))
    if strokes < 4:
        return [note]
    return [replace(note, start=note.start + i / 4, end=note.start + (i + 1) / 4,
                    velocity=note.velocity - (0 if i == 0 else 18 if i % 2 else 11)) for i in range(strokes)]


def _humanize(notes, swing, chance):
    """Swings the eighths, leans on high and long notes, swells over four bars and is never quite on time."""

    def swung(time):
        beat, fraction = divmod(time, 1)
        return beat + 2 * (min(fraction, 0.5) * swing + max(fraction - 0.5, 0) * (1 - swing))

    middle = sum(note.pitch for note in notes) / len(notes)
    played = []
    for note in notes:
        start = swung(note.start) + 0.02 * chance.random()
        swell = 3 * math.sin(math.pi * (note.start % 16) / 16)
        lean = 0.5 * (note.pitch - middle) + 6 * min(note.end - note.start - 1, 0.5)
        velocity = note.velocity + lean + swell + 8 * (chance.random() - 0.5)
        played.append(replace(note, start=start, end=max(swung(note.end) - 0.01, start + 0.05),
                              velocity=max(1, min(127, round(velocity)))))
    return played


def _seat(dry, instrument, level, place):
    # The sound font spreads some instruments from wall to wall; narrowing them makes room for the others.
    left, right = math.sqrt((1 - place) / 2), math.sqrt((1 + place) / 2)
    pan = f"remix 1v{0.75 * left:.3f},2v{0.25 * left:.3f} 1v{0.25 * right:.3f},2v{0.75 * right:.3f}"
    room = "" if instrument == "bass" else ROOM
    seated = sox(dry, 2, f"{TONE.get(instrument, DEFAULT_TONE)} {pan} {room}")
    return amplify(seated, LEAD_LEVEL + level - active_level(seated, 2))
