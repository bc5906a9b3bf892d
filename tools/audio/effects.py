"""The recipe and the loudness of every sound effect.

Whatever has a pitch is in C, like the table music. Good news rises and bad news falls.
"""

import math
import random
from array import array

from midi import read_notes, synthesize
from samples import RATE, amplify, loudest_level, mix, silence, sox

# The more often a sound is heard, the quieter it is.
JINGLE, CUE, SWISH, CLICK = -21, -24, -30, -33


def tune(instrument, abc, step, seconds):
    """A phrase in ABC whose unit note lasts `step` seconds."""
    notes = read_notes(f"X:1\nM:none\nL:1/4\nK:C\n%%MIDI beat 80 80 80 1\n%%MIDI chordattack 0\n{abc}\n")
    stereo = synthesize(notes, instrument, 60 / step, seconds)
    return _layer(sox(stereo, 2, "remix - - reverb 25 60 40 0 0 -8")[::2])


def swish(seconds, from_hertz, to_hertz, crest):
    """Paper through air: noise in a gliding band, loudest at the fraction `crest` of its length."""
    chance = random.Random(from_hertz)
    count = round(seconds * RATE)
    low = band = 0
    noise = array("f")
    for i in range(count):
        along = i / count
        tuning = 2 * math.sin(math.pi * from_hertz * (to_hertz / from_hertz) ** along / RATE)
        low += tuning * band
        band += tuning * (chance.random() - 0.5 - low - 0.8 * band)
        rise = along / crest if along < crest else (1 - along) / (1 - crest)
        noise.append(0.2 * band * math.sin(math.pi / 2 * rise) ** 2)
    return _layer(sox(noise, 1, "lowpass 6500"))


def bubble(seconds, from_hertz, to_hertz, decay):
    """A round tone that glides in pitch and loses `decay` dB on the way."""
    count = round(seconds * RATE)
    phase = 0
    tone = array("f")
    for i in range(count):
        along = i / count
        phase += math.tau * from_hertz * (to_hertz / from_hertz) ** along / RATE
        envelope = min(1, i / 130, (count - i) / 400) * 10 ** (-decay * along / 20)
        tone.append(0.2 * envelope * (math.sin(phase) + 0.15 * math.sin(2 * phase)))
    return _layer(tone)


def knock(hertz, seconds):
    """A fingertip on wood: a few overtones, the higher ones dying first."""
    def sample(time):
        return sum(weight * math.exp(-7 * ratio**0.6 * time / seconds) * math.sin(math.tau * hertz * ratio * time)
                   for ratio, weight in [(1, 0.2), (1.62, 0.08), (2.76, 0.07), (4.3, 0.03)])

    return _layer(array("f", (sample(i / RATE) for i in range(round(seconds * RATE)))))


def under(decibels, layer, after=0):
    """The layer, that much quieter than the others and starting `after` seconds."""
    return silence(after) + amplify(layer, -decibels)


def _layer(mono):
    return amplify(mono, -36 - loudest_level(mono))


EFFECTS = {
    "ButtonClick": (CLICK, lambda: mix(knock(784, 0.08), under(10, swish(0.02, 3000, 2000, 0.1)))),

    "BeanGrow": (CUE - 2, lambda: mix(bubble(0.45, 196, 523, 6), under(5, swish(0.45, 500, 2200, 0.6)))),
    "BeanShrink": (CUE - 2, lambda: mix(bubble(0.45, 523, 196, 12), under(5, swish(0.45, 2200, 500, 0.25)))),

    "CardSlide": (SWISH, lambda: swish(0.32, 1100, 2600, 0.2)),
    "CardFlip": (SWISH - 1, lambda: mix(swish(0.16, 1500, 3800, 0.3),
                                        under(3, swish(0.04, 2800, 1600, 0.08), after=0.15))),
    "CardThrow": (SWISH, lambda: mix(under(9, swish(0.08, 2400, 1500, 0.1)), swish(0.52, 600, 3000, 0.68))),
    "CardPop": (CLICK + 2, lambda: bubble(0.09, 330, 880, 36)),

    "CardPositive1": (CUE, lambda: tune("vibraphone", "c e g5", 0.07, 0.7)),
    "CardPositive2": (CUE, lambda: tune("vibraphone", "d g [ec']5", 0.07, 0.7)),
    "CardPositive3": (CUE, lambda: tune("vibraphone", "e g a c'5", 0.06, 0.7)),
    "CardNegative1": (CUE, lambda: tune("marimba", "G _E C3", 0.11, 0.65)),
    "CardNegative2": (CUE, lambda: tune("marimba", "[F_A] [DF]3", 0.16, 0.6)),
    "CardNegative3": (CUE, lambda: tune("marimba", "F E _E D3", 0.09, 0.65)),
    "CardNeutral1": (CUE - 1, lambda: tune("guitar", "[DG] [DG]3", 0.11, 0.55)),
    "CardNeutral2": (CUE - 1, lambda: tune("guitar", "G A G4", 0.08, 0.55)),

    "MyTurn": (JINGLE, lambda: mix(tune("vibraphone", "g g [ec']5", 0.12, 1.0),
                                   under(8, tune("celesta", "z z c'5", 0.12, 1.0)))),
    "AnswerCorrect": (JINGLE, lambda: mix(tune("vibraphone", "G c e [gc']7", 0.07, 0.95),
                                          under(7, tune("celesta", "z3 e' g'6", 0.07, 0.95)))),
    "AnswerWrong": (JINGLE - 1, lambda: mix(tune("jazz-guitar", "[_B,E] [A,_E]2", 0.19, 0.75),
                                            under(4, tune("bass", "^F,, F,,2", 0.19, 0.75)))),

    "PlayerJoined": (CUE, lambda: tune("celesta", "c g4", 0.12, 0.65)),
    "PlayerLeft": (CUE - 1, lambda: tune("celesta", "g c4", 0.12, 0.65)),
    "LocalReady": (CUE, lambda: tune("marimba", "G c3", 0.08, 0.4)),
    "LocalUnready": (CUE - 1, lambda: tune("marimba", "c G3", 0.08, 0.4)),
    "OtherReady": (CUE - 4, lambda: tune("marimba", "e3", 0.08, 0.3)),
    "AllReady": (JINGLE, lambda: mix(tune("vibraphone", "c e g z a [egc']6", 0.08, 1.15),
                                     under(6, tune("guitar", "[CG]3 z2 [CEG]6", 0.08, 1.15)))),

    "Win": (JINGLE + 1, lambda: mix(
        tune("vibraphone", "G c e a2 g f2 _a b2 d' [egc']10", 0.1, 2.5),
        under(4, tune("piano", "z3 [A,CE]3 [_A,CD]3 [B,DF]3 [G,A,DE]10", 0.1, 2.5)),
        under(5, tune("bass", "z3 F,,3 F,,3 G,,3 C,,10", 0.1, 2.5)))),
    "Lose": (JINGLE - 1, lambda: mix(
        tune("accordion", "_e2 d c2 _A G2 B, C7", 0.13, 2.5),
        under(3, tune("guitar", "[G,C_E]3 [_A,CF]3 [G,DF]3 [G,C_E]8", 0.13, 2.5)),
        under(4, tune("bass", "C,3 F,,3 G,,3 C,,8", 0.13, 2.5)))),
}
