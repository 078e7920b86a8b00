/*
 * Translates SoundFont generator records into the units an SF2Zone holds, such as seconds,
 * decibels and hertz. A zone starts from builtInDefaults, then apply is called once per record and
 * overwrites the field that record names. When an operator occurs twice, the later record
 * therefore wins, and the order of calls matters.
 */
#include "engines/sampler/SF2Generators.h"
#include <algorithm>
#include <cmath>

namespace
{
// Seconds as a power of two: 0 gives 1 s, 1200 gives 2 s, -1200 gives 0.5 s. The floor of -12000
// is about 1 ms, so the result is never zero; delayTimecents is the variant that can return none.
float timecents (int16_t amount) noexcept
{
    return std::exp2 ((float) std::max<int> (amount, -12000) / 1200.0f);
}

/** A delay or hold: none at the format's shortest time. */
float delayTimecents (int16_t amount) noexcept { return amount <= -12000 ? 0.0f : timecents (amount); }

/** An LFO's rate from absolute cents (0 = 8.176 Hz). */
float lfoHz (int16_t amount) noexcept { return 8.1757989f * std::exp2 ((float) std::clamp<int> (amount, -16000, 4500) / 1200.0f); }

float reachCents (int16_t amount) noexcept { return (float) std::clamp<int> (amount, -12000, 12000); }
} // namespace

SF2Zone SF2Generators::builtInDefaults()
{
    SF2Zone z;
    // The sustain is a fall in decibels, so 0 is full level.
    z.attack = 0.001f; z.hold = 0.0f; z.decay = 0.0f; z.sustain = 0.0f; z.release = 0.05f;
    return z;
}

void SF2Generators::apply (SF2Zone& z, const SF2Parser::GenRecord& g)
{
    const int16_t s = g.sAmount();
    // A range packs its low end in the low byte: 0x3b24 is keys 36 to 59.
    const int lo = g.amount & 0xff, hi = (g.amount >> 8) & 0xff;
    switch (g.op)
    {
        case 2:  z.loopStartOffset = s; break;
        // Absolute cents, about 19 Hz to 20 kHz; SF2ModulatorList::applyAtNoteStart holds the
        // cutoff to the same limits.
        case 8:  z.filterCutoff = (float) std::clamp<int> (s, 1500, 13500); break;
        case 9:  z.filterQ = std::clamp ((float) s / 10.0f, 0.0f, 96.0f); break;
        case 11: z.modEnvToFilter = (float) std::clamp<int> (s, -12000, 12000); break;
        case 3:  z.loopEndOffset = s; break;
        case 5:  z.modLfoToPitch = reachCents (s); break;
        case 6:  z.vibLfoToPitch = reachCents (s); break;
        case 7:  z.modEnvToPitch = reachCents (s); break;
        case 10: z.modLfoToFilter = reachCents (s); break;
        case 13: z.modLfoToVolume = (float) std::clamp<int> (s, -960, 960) / 10.0f; break;
        // In tenths of a percent, where 500 is one full side: -250 becomes -0.5.
        case 17: z.pan = (float) s / 500.0f; break;
        case 21: z.modLfoDelay = delayTimecents (s); break;
        case 22: z.modLfoHz = lfoHz (s); break;
        case 23: z.vibLfoDelay = delayTimecents (s); break;
        case 24: z.vibLfoHz = lfoHz (s); break;
        case 25: z.modDelay = delayTimecents (s); break;
        case 26: z.modAttack = timecents (s); break;
        case 27: z.modHold = delayTimecents (s); break;
        case 28: z.modDecay = timecents (s); break;
        // Unlike the volume sustain below, this is stored as a level: a fall of 250 per mille
        // becomes 0.75.
        case 29: z.modSustain = 1.0f - (float) std::clamp<int> (s, 0, 1000) / 1000.0f; break;
        case 30: z.modRelease = timecents (s); break;
        case 33: z.delay = delayTimecents (s); break;
        case 34: z.attack = timecents (s); break;
        case 35: z.hold = delayTimecents (s); break;
        case 36: z.decay = timecents (s); break;
        // Kept as decibels below the peak: 200 centibels become 20.
        case 37: z.sustain = std::clamp ((float) s / 10.0f, 0.0f, 144.0f); break;
        case 38: z.release = timecents (s); break;
        case 39: z.keyToHold = (float) std::clamp<int> (s, -1200, 1200); break;
        case 40: z.keyToDecay = (float) std::clamp<int> (s, -1200, 1200); break;
        case 43: z.keyLo = lo; z.keyHi = hi; break;
        case 44: z.velLo = lo; z.velHi = hi; break;
        case 48: z.atten = (float) s / 10.0f; break;
        case 51: z.coarse = s; break;
        case 52: z.fine = s; break;
        // Read unsigned, because as a signed value sample 40000 would turn into -25536.
        case 53: z.sampleIndex = (int32_t) g.amount; break;
        case 54: z.sampleMode = s; break;
        case 56: z.scaleTuning = s; break;
        case 57: z.exclusiveClass = s; break;
        case 58: z.rootKey = lo; break;
        default: break;
    }
}
