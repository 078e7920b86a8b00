#pragma once
#include <juce_core/juce_core.h>

class PhysiqueParams;

/** The text form `ID=VALUE[,...]` of physical parameter settings that the renderer's
    --physical-set and the application's physical-set action take. Thread: message. */
namespace AffectationsPhysiques
{
/** Stores each `ID=VALUE` of `liste` into `params` by descriptor id (clamped by the store), in
    order. Stops at the first bad item: "unknown physical parameter ID" or "physical parameter ID
    needs a number"; the items before it are stored. */
juce::Result appliquer (PhysiqueParams& params, const juce::String& liste);
} // namespace AffectationsPhysiques
