"""Turns ABC into notes with abc2midi, and notes into sound with FluidSynth."""

import re
import struct
import subprocess
import tempfile
from array import array
from dataclasses import dataclass
from pathlib import Path

from samples import RATE

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

# Bank and program in the sound font.
INSTRUMENTS = {
    "piano": (0, 0),
    "celesta": (0, 8),
    "vibraphone": (0, 11),
    "marimba": (0, 12),
    "accordion": (0, 21),
    "guitar": (0, 24),
    "mandolin": (16, 25),
    "jazz-guitar": (0, 26),
    "bass": (0, 32),
    "brushes": (128, 40),
}


@dataclass(frozen=True)
class Note:
    """Times are in quarter notes; channels count from 1, as in a score."""

    channel: int
    pitch: int
    velocity: int
    start: float
    end: float


def read_notes(abc):
    with tempfile.TemporaryDirectory() as folder:
        Path(folder, "tune.abc").write_text(abc)
        log = subprocess.check_output(["abc2midi", "tune.abc", "-o", "tune.mid"], cwd=folder, text=True)
        if re.search("warning|error", log, re.IGNORECASE):
            raise ValueError(log)
        data = Path(folder, "tune.mid").read_bytes()

    notes, sounding = [], {}
    for time, status, values in _events(data):
        kind, channel = status >> 4, (status & 15) + 1
        if kind == 9 and values[1] > 0:
            sounding.setdefault((channel, values[0]), []).append((values[1], time))
        elif kind in (8, 9):
            velocity, start = sounding[channel, values[0]].pop(0)
            notes.append(Note(channel, values[0], velocity, start, time))
    return sorted(notes, key=lambda note: (note.start, note.pitch))


def synthesize(notes, instrument, tempo, seconds):
    """Returns exactly that many seconds of dry stereo."""
    bank, program = INSTRUMENTS[instrument]
    channel = 9 if bank == 128 else 0
    milliseconds = 60000 / tempo
    events = [(0, [0xB0 + channel, 0, bank % 128]), (0, [0xC0 + channel, program])]
    for note in notes:
        events.append((round(note.start * milliseconds), [0x90 + channel, note.pitch, note.velocity]))
        events.append((round(note.end * milliseconds), [0x80 + channel, note.pitch, 0]))
    events.sort(key=lambda event: event[0])
    events.append((max(events[-1][0], round(seconds * 1000)), [0xFF, 0x2F, 0]))

    track, now = bytearray(), 0
    for time, message in events:
        track += _quantity(time - now) + bytes(message)
        now = time
    # 500 ticks to the quarter note at MIDI's default tempo make a tick one millisecond.
    header = struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, 500, b"MTrk", len(track))

    with tempfile.TemporaryDirectory() as folder:
        Path(folder, "part.mid").write_bytes(header + track)
        options = f"-niq -R0 -C0 -g0.3 -r{RATE} -o synth.dynamic-sample-loading=1 -T raw -O float -F part.raw"
        subprocess.run(["fluidsynth", *options.split(), SOUND_FONT, "part.mid"], cwd=folder, check=True)
        return array("f", Path(folder, "part.raw").read_bytes())[: 2 * round(seconds * RATE)]


def _events(data):
    """Yields the channel messages, track by track. abc2midi never uses running status."""
    (ticks_per_quarter,) = struct.unpack_from(">H", data, 12)
    position = 14
    while position < len(data):
        (size,) = struct.unpack_from(">I", data, position + 4)
        track = iter(data[position + 8 : position + 8 + size])
        position += 8 + size
        ticks = 0
        while True:
            ticks += _read_quantity(track)
            status = next(track)
            if status != 0xFF:
                count = 1 if status >> 4 in (12, 13) else 2
                yield ticks / ticks_per_quarter, status, [next(track) for _ in range(count)]
            elif next(track) == 0x2F:
                break
            else:
                for _ in range(_read_quantity(track)):
                    next(track)


def _read_quantity(stream):
    value = 0
    for byte in stream:
        value = value << 7 | byte & 127
        if byte < 128:
            return value


def _quantity(value):
    groups = [value & 127]
    while value := value >> 7:
        groups.append(value & 127 | 128)
    return bytes(reversed(groups))
