/*
 * Turns parameter values into the texts shown beside the controls, and supplies the two fonts.
 * formater chooses a rule by parameter index, and several rules first convert a knob position into
 * a physical quantity before fTemps, fHz or a small helper adds the unit. Limits applied here
 * change the text, never the stored value.
 */
#include "ui/bricks/PhysiqueUI.h"
#include "engines/physical/PhysiqueParams.h"
#include <cmath>
#include <cstdio>

namespace PhysiqueUI
{
const char* const filterNames[4] = { "OFF", "LP", "BP", "HP" };
const char* const filterTips[4] = { "No filter", "Low-pass: cuts the highs, darker",
                                     "Band-pass: keeps a band around the cutoff, thinner",
                                     "High-pass: cuts the lows, lighter" };

namespace
{
// Nine entries, indexed by the rounded value; the clamp to 0..8 in formater must follow this
// length.
const char* const divisions[] = { "1/32", "1/16", "1/8", "1/8D", "1/4", "1/4D", "1/2", "1/1", "2/1" };
const char* const notes[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

juce::String decimales (double x, int n) { return juce::String (x, n); }

/** Up to six significant digits, no trailing zeros: the stream's default form. */
juce::String general (double x)
{
    char buffer[32];
    std::snprintf (buffer, sizeof (buffer), "%g", x);
    return buffer;
}

// Zero gets no sign, and a negative number brings its own minus.
juce::String signe (int n) { return n > 0 ? "+" + juce::String (n) : juce::String (n); }

/** "+0.50", "\u22120.25" or "0.00": the sign only outside the dead band of 0.005. */
juce::String signedTwoDecimals (float v)
{
    const juce::String s = v > 0.005f ? juce::String ("+")
                         : v < -0.005f ? juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92"))
                                       : juce::String();
    // The absolute value is printed because the sign is already in `s`; otherwise a negative value
    // would show two.
    return s + decimales (std::abs (v), 2);
}

juce::String timesText (double x, int n) { return juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + decimales (x, n); }
} // namespace

juce::Font police (float size, bool bold) { return juce::Font (size, bold ? juce::Font::bold : juce::Font::plain); }

juce::Font mono (float size) { return juce::Font (juce::Font::getDefaultMonospacedFontName(), size, juce::Font::plain); }

int nearest (float x) noexcept { return juce::roundToInt (x); }

juce::String fTemps (float seconds)
{
    if (seconds < 1.0f)
        return juce::String (nearest (seconds * 1000.0f)) + " ms";
    if (seconds < 10.0f)
        return decimales (seconds, 2) + " s";
    return decimales (seconds, 1) + " s";
}

juce::String fHz (float hertz)
{
    if (hertz >= 1000.0f)
    {
        // Dividing in double keeps float rounding out of the digits that general prints.
        const double k = (double) hertz / 1000.0;
        return (hertz < 10000.0f ? decimales (k, 1) : general (k)) + " kHz";
    }
    return juce::String (nearest (hertz)) + " Hz";
}

juce::String formater (int i, float v)
{
    using namespace PhysIdx;
    switch (i)
    {
        case release: case noiseAttack: case noiseDecay: case noiseRelease: case bowAttack: case bowRelease:
        case vibDelay: case epNoiseDecay: case saxAttack: case saxRelease: case sympDecay: case aDecay:
        case bDecay: case windAttack: case windRelease:
            return fTemps (v);
        case saxNoiseColor: case buzzNoseHz: case outCutoff: case windNoiseColor:
            return fHz (v);
        case noiseColor:
            // Exponential sweep from 150 Hz at 0 to 16050 Hz at 1; the middle, 0.5, reads "1.6
            // kHz".
            return fHz (150.0f * std::pow (107.0f, v));
        case bowStroke:
            return v < 0.05f ? juce::String ("OFF") : decimales (v, 1) + " s";
        case bowChange:
            return juce::String (nearest (v * 1000.0f)) + " ms";
        case glide:
            return juce::String (nearest (v)) + " ms";
        case vibDepth:
            return juce::String (nearest (v)) + " ct";
        case vibRate: case ampRate:
            return decimales (v, 1) + " Hz";
        case toneWarm: case toneNasal: case toneAir:
            // The value is scaled by 12 and rounded before the sign is chosen, so 0.5 reads "+6
            // dB" and 0.01 reads "0 dB".
            return signe (nearest (v * 12.0f)) + " dB";
        case epForce: case pianoDecay:
            // A factor spread evenly in octaves around the centre: 0 gives 0.25, 0.5 gives 1.00
            // and 1 gives 4.00.
            return timesText (std::pow (2.0, 4.0 * (double) v - 2.0), 2);
        case epNoisePitch:
            // Runs from 250 Hz upward by a factor of 40, so 0.5 reads "1.6 kHz". From 0.98 the
            // word replaces the number.
            return v >= 0.98f ? juce::String ("open") : fHz (250.0f * std::pow (40.0f, v));
        case epBarDecay:
            return timesText (v, 1);
        case epDampAttRel:
            return v < 0.2f ? "ATT" : v > 0.8f ? "REL" : "BOTH";
        case ampDiv:
            return divisions[juce::jlimit (0, 8, nearest (v))];
        case saxTune: case aTune: case bTune: case windTune: case gtrTune:
            return signe (nearest (v)) + " st";
        case aFine: case bFine: case windFine: case gtrFine:
            return signe (nearest (v)) + " ct";
        case saxGrowlRate:
            return juce::String (nearest (v)) + " Hz";
        case saxNoise: case saxDrive: case saxReso:
            // Below 0.005 the percentage would round to 0, so the text says OFF instead.
            return v < 0.005f ? juce::String ("OFF") : juce::String (nearest (v * 100.0f)) + " %";
        case saxCutoff:
            return v >= 19500.0f ? juce::String ("OPEN") : fHz (v);
        case pianoDamper:
            // A higher value gives a shorter time: 0 reads "2.50 s", 0.5 "354 ms" and 1 "50 ms".
            return fTemps (2.5f * std::pow (0.02f, v));
        case pianoUnison:
            return juce::String (juce::CharPointer_UTF8 ("\xc2\xb1")) + decimales (2.0 * v, 1) + " ct";
        case buzzNose:
            return v < 0.005f ? juce::String ("OFF") : "+" + decimales (15.0 * v, 1) + " dB";
        case sympRoot:
            return notes[juce::jlimit (0, 11, nearest (v))];
        case sympCount: case aCapCount: case bCapCount:
            return juce::String (nearest (v));
        case squeakSpeed:
            // The exponent is held to 0..1, so the text stays between 4 and 72 st/s even for a
            // value outside the range.
            return juce::String (nearest (v < 0.0f ? 3.6f : 3.6f * std::pow (20.0f, std::min (v, 1.0f)))) + " st/s";
        case aTone: case bTone:
            return signedTwoDecimals (v);
        case aCapSize: case bCapSize:
            return signedTwoDecimals (v) + " oct";
        case shiftChance:
            return juce::String (nearest (v * 100.0f)) + " %";
        case gtrDecay:
            // Held to 0..1 in the same way: 0 reads "300 ms", 0.5 "3.00 s" and 1 "30.0 s".
            return fTemps (v < 0.0f ? 0.3f : 0.3f * std::pow (100.0f, std::min (v, 1.0f)));
        case gtrRelease:
        {
            if (v >= 0.999f)
                return "RING";
            const float p = juce::jlimit (0.0f, 1.0f, v);
            // Squaring p gives the short times more of the travel: 0 reads "50 ms" and 0.5 only
            // "188 ms", while the times near the top approach 10 s.
            return fTemps (0.05f * std::pow (200.0f, p * p));
        }
        default:
            return decimales (v, 2);
    }
}
} // namespace PhysiqueUI
