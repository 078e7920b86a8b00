/*
 * Holds a zone's modulators and works out what they do to a note. A list begins with defaults, and
 * replace or add then changes it. At note start, applyAtNoteStart evaluates velocity and key
 * sources through sourceValue and adds the results to the zone; for the mod wheel and pressure it
 * stores just their reach on vibrato pitch. The velocity-to-level modulator is left out there and
 * reported by velocityFallShare instead.
 */
#include "engines/sampler/SF2Modulators.h"
#include "engines/sampler/SF2Zone.h"
#include <algorithm>
#include <cmath>

namespace
{
constexpr uint16_t ccFlag = 0x80, negative = 0x100, bipolar = 0x200;
constexpr uint16_t noSource = 0, velocitySource = 2, keySource = 3, polyPressure = 10, channelPressure = 13, wheelCc = 1;
constexpr uint16_t vibLfoToPitchOp = 6;
constexpr uint16_t velocityBelowTheMiddle = 0x0c00 | negative | velocitySource;   // a switch, on below velocity 64

enum class Kind { none, note, wheel, pressure, other };

/** What a source word reads: none, the note (velocity or key), the mod wheel, pressure, or a
    controller the layer plays itself. */
Kind kindOf (uint16_t source) noexcept
{
    const uint16_t index = source & 0x7f;
    // The controller flag has to be tested first, since the same index means different things with
    // and without it: 2 is velocity without the flag, but controller 2 with it.
    if ((source & ccFlag) != 0)
        return index == wheelCc ? Kind::wheel : Kind::other;
    if (index == noSource) return Kind::none;
    if (index == velocitySource || index == keySource) return Kind::note;
    if (index == polyPressure || index == channelPressure) return Kind::pressure;
    return Kind::other;
}

/** A modulator whose source is linear, unipolar and rising: its amount is what its top adds. */
bool risingLine (uint16_t source) noexcept { return (source & 0xff00) == 0; }
} // namespace

SF2ModulatorList SF2ModulatorList::defaults() noexcept
{
    SF2ModulatorList l;
    // Softer notes get a lower cutoff, but the second source switches this off from velocity 64
    // up. Velocity 32 gives -2400 * 95/127, about -1795 cents; velocity 64 gives 0.
    l.items[0] = { (uint16_t) (negative | velocitySource), 8, -2400, velocityBelowTheMiddle, 0 };
    l.items[1] = { (uint16_t) (ccFlag | wheelCc), vibLfoToPitchOp, 50, 0, 0 };
    l.count = 2;
    return l;
}

// The layer's velocity fall as a share of the standard amount: half the amount gives 0.5, a zero
// amount gives 0. A list without that modulator gives 1, the full fall.
float SF2ModulatorList::velocityFallShare() const noexcept
{
    for (int i = 0; i < count; ++i)
        if (items[i].sameAs (velocityToLevel) && items[i].transform == 0)
            return (float) items[i].amount / (float) velocityToLevel.amount;
    return 1.0f;
}

// Overwrites the matching modulator, amount included, so a zone can change or silence a default. A
// new one is dropped when the list is full.
void SF2ModulatorList::replace (const SF2Modulator& m) noexcept
{
    for (int i = 0; i < count; ++i)
        if (items[i].sameAs (m)) { items[i] = m; return; }
    if (count < capacity) items[count++] = m;
}

void SF2ModulatorList::add (const SF2Modulator& m) noexcept
{
    for (int i = 0; i < count; ++i)
        if (items[i].sameAs (m))
        {
            // Summed as int and then limited, so 30000 + 10000 stays at 32767 instead of wrapping
            // to a negative amount.
            items[i].amount = (int16_t) std::clamp ((int) items[i].amount + (int) m.amount, -32768, 32767);
            return;
        }
    if (count < capacity) items[count++] = m;
}

// Maps a source to 0..1, or to -1..1 when bipolar. The order is fixed: scale, flip the direction,
// bend by the curve, then widen to bipolar. An absent source gives 1, so it leaves a product
// unchanged.
float SF2ModulatorList::sourceValue (uint16_t source, int velocity, int key, float wheel, float pressure) noexcept
{
    float x = 1.0f;
    switch (kindOf (source))
    {
        case Kind::none: return 1.0f;
        case Kind::note: x = (float) std::clamp ((source & 0x7f) == velocitySource ? velocity : key, 0, 127) / 127.0f; break;
        case Kind::wheel: x = std::clamp (wheel, 0.0f, 1.0f); break;
        case Kind::pressure: x = std::clamp (pressure, 0.0f, 1.0f); break;
        case Kind::other: return 0.0f;
    }
    if ((source & negative) != 0) x = 1.0f - x;
    // The curves: a line; concave and convex as a level's fall in decibels over 96 dB; a switch at the middle.
    constexpr float dbSpan = 40.0f / 96.0f;
    switch (source >> 10)
    {
        // The ends are handled apart because the logarithm of 0 is infinite. An input of 0.9 gives
        // about 0.42 here, while the convex curve below turns 0.1 into about 0.58.
        case 1: x = x >= 1.0f ? 1.0f : std::min (1.0f, -dbSpan * std::log10 (1.0f - x)); break;
        case 2: x = x <= 0.0f ? 0.0f : std::max (0.0f, 1.0f + dbSpan * std::log10 (x)); break;
        // With the direction flipped, velocity 63 gives 0.504 and is on, and 64 gives 0.496 and is
        // off.
        case 3: x = x >= 0.5f ? 1.0f : 0.0f; break;
        default: break;
    }
    return (source & bipolar) != 0 ? 2.0f * x - 1.0f : x;
}

// Adds to the values the zone already has, so it should run once on a note's own copy of the zone;
// a second run would count the modulators twice.
void SF2ModulatorList::applyAtNoteStart (SF2Zone& z, int velocity, int key) const noexcept
{
    z.wheelToVibrato = z.pressureToVibrato = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        const auto& m = items[i];
        const Kind k = kindOf (m.source), ka = kindOf (m.amountSource);
        if (m.amount == 0 || k == Kind::other || ka == Kind::other || (m.sameAs (velocityToLevel) && m.transform == 0))
            continue;
        // With no amount source, the source itself must be the wheel or pressure, which is why the
        // choice below needs just one test. Shapes other than a plain rising line, and other
        // destinations, have no effect.
        if (k == Kind::wheel || k == Kind::pressure || ka == Kind::wheel || ka == Kind::pressure)
        {
            // Followed while the note plays: only their reach on the vibrato's pitch.
            if (m.destination == vibLfoToPitchOp && risingLine (m.source) && ka == Kind::none)
                (k == Kind::wheel ? z.wheelToVibrato : z.pressureToVibrato) += (float) m.amount;
            continue;
        }
        // Wheel and pressure cannot reach this point, so the zeros passed for them are never used.
        float out = (float) m.amount * sourceValue (m.source, velocity, key, 0.0f, 0.0f)
                  * sourceValue (m.amountSource, velocity, key, 0.0f, 0.0f);
        // Transform 2 is the absolute value, taken after both sources have been multiplied in.
        if (m.transform == 2) out = std::abs (out);
        switch (m.destination)
        {
            case 5:  z.modLfoToPitch += out; break;
            case 6:  z.vibLfoToPitch += out; break;
            case 7:  z.modEnvToPitch += out; break;
            case 8:  z.filterCutoff = std::clamp (z.filterCutoff + out, 1500.0f, 13500.0f); break;
            // Amounts are in generator units and are converted as in SF2Generators::apply: tenths
            // of a decibel here, 500 to one full side for pan.
            case 9:  z.filterQ = std::clamp (z.filterQ + out / 10.0f, 0.0f, 96.0f); break;
            case 10: z.modLfoToFilter += out; break;
            case 11: z.modEnvToFilter += out; break;
            case 13: z.modLfoToVolume += out / 10.0f; break;
            case 17: z.pan = std::clamp (z.pan + out / 500.0f, -1.0f, 1.0f); break;
            case 48: z.atten += out / 10.0f; break;
            // The tuning fields are whole numbers, so the result is rounded rather than cut off:
            // 1.6 adds 2.
            case 51: z.coarse += (int32_t) std::lround (out); break;
            case 52: z.fine += (int32_t) std::lround (out); break;
            default: break;
        }
    }
}
