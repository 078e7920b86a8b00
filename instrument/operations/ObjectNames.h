#pragma once
#include <juce_core/juce_core.h>

class PhysiqueParams;

/** The names the OBJECTS page shows for what plays the objects, the body and the noises, read
    from the objects engine's parameters. Pure. Thread: any. */
namespace ObjectNames
{
/** The mallet for a HARDNESS value: FELT below 0.2, YARN below 0.45, RUBBER below 0.7, else WOOD. */
juce::String mallet (float hardness);
/** What plays the objects: "BOW", "<mallet> MALLET", "RUB" joined with " + ", else "PRESSURE"
    or "SILENT". */
juce::String playedBy (const PhysiqueParams&);
/** The body: "CELLO · METAL" (METAL from a material of 0.5), or "NO BODY". */
juce::String body (const PhysiqueParams&);
/** The noises heard: "FINGERS", "RATTLE", both joined with " · ", or "NOTHING ELSE". */
juce::String alsoHeard (const PhysiqueParams&);
/** The line under the body's name, by body type 0..5 (held to that range). */
juce::String bodyNote (int bodyType);
} // namespace ObjectNames
