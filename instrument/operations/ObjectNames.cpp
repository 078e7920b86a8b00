/*
 * Builds short English labels from the parameters of a physical model. The functions change
 * nothing and depend only on their arguments. A source counts as present above a small threshold
 * rather than above zero, and the joined labels fall back to a fixed word when no part qualifies.
 */
#include "instrument/operations/ObjectNames.h"
#include "engines/physical/Caisse.h"
#include "engines/physical/PhysiqueParams.h"

using namespace PhysIdx;

namespace ObjectNames
{
namespace
{
// The separator has a character outside ASCII, so it is passed explicitly as UTF-8.
const juce::String point (juce::CharPointer_UTF8 (" \xc2\xb7 "));
}

juce::String mallet (float v)
{
    // Each bound belongs to the next name: 0.2 is already "YARN" and 0.7 "WOOD".
    return v < 0.2f ? "FELT" : v < 0.45f ? "YARN" : v < 0.7f ? "RUBBER" : "WOOD";
}

juce::String playedBy (const PhysiqueParams& p)
{
    juce::StringArray parts;
    if (p.get (bowLevel) > 0.001f)
        parts.add ("BOW");
    if (p.get (malletLevel) > 0.001f)
        parts.add (mallet (p.get (malletStiff)) + " MALLET");
    if (p.get (noiseLevel) > 0.001f)
        parts.add ("RUB");
    if (! parts.isEmpty())
        return parts.joinIntoString (" + ");
    // Pressure noise is named only when none of the three sources above is present.
    return p.get (pressNoise) > 0.001f ? "PRESSURE" : "SILENT";
}

juce::String body (const PhysiqueParams& p)
{
    const int b = juce::roundToInt (p.get (bodyType));
    // The type is stored as a float: 0.4 rounds to 0, no body, and a 7 is clamped to 5 below.
    if (b == 0)
        return "NO BODY";
    return juce::String (Physique::nomCaisse (juce::jlimit (0, 5, b))) + point
           + (p.get (bodyMaterial) >= 0.5f ? "METAL" : "WOOD");
}

juce::String alsoHeard (const PhysiqueParams& p)
{
    juce::StringArray parts;
    for (int i : { touchFinger, touchSqueak, touchCreak, touchShift })
        if (p.get (i) > 0.01f)
        {
            parts.add ("FINGERS");
            // One finger noise is enough, so the word appears once.
            break;
        }
    if (p.get (buzz) > 0.001f)
        parts.add ("RATTLE");
    return parts.isEmpty() ? juce::String ("NOTHING ELSE") : parts.joinIntoString (point);
}

juce::String bodyNote (int b)
{
    static const char* const notes[6] = { "the objects alone", "air near 275 Hz, wood near 500 Hz", "a fifth larger than the violin",
                                          "air near 100 Hz, wood near 200 Hz", "deeper still", "air and top near 100 and 200 Hz" };
    return notes[juce::jlimit (0, 5, b)];
}
} // namespace ObjectNames
