#pragma once
#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>
#include <vector>

class OndavellProcessor;
struct ModAmounts;

/** One modulation record of the instrument that holds a depth: "S2 · TUNE", the record inside
    the processor (not owned) and the depth that fills the browser's bar (parameter units). */
struct MpeKnobEntry
{
    juce::String label;
    ModAmounts* amounts = nullptr;
    float span = 1.0f;
};

/** Appends, in a fixed walk (sampler layers, synth layers, the seven physical engines, every
    effect chain, the master chain, the four LFO depths, the arpeggiator), one entry per record
    with at least one depth whose magnitude exceeds 0.0005. Slews and the key curve do not count.
    Does not clear `out`. Only reads the processor. Thread: message. */
void collectMpeKnobEntries (OndavellProcessor&, std::vector<MpeKnobEntry>& out);

/** The fifteen sources of a record, 0..14: CC74, PRESS, BEND, VEL, WHEEL, LFO 1-4, ENV 1-4,
    NOTE (key track), KEY F (key follow). Indices are clamped to 0..14. */
namespace MpeSources
{
constexpr int count = 15;
constexpr int keyFollow = 14;
/** A depth counts when its magnitude exceeds this. */
constexpr float threshold = 0.0005f;
}

juce::String mpeSrcLabel (int source);
juce::Colour mpeSrcColour (int source);
/** The depth of a source in a record, read and written atomically; outside 0..14: key track. */
float mpeDepth (const ModAmounts&, int source) noexcept;
void setMpeDepth (ModAmounts&, int source, float depth) noexcept;
/** The number of sources of a record whose depth counts. */
int mpeActiveSources (const ModAmounts&) noexcept;
