#pragma once
#include "core/params/ParamDesc.h"
#include <juce_core/juce_core.h>

class OndavellProcessor;

/** The mixer's sixteen strips as parameter rows: S1-S4 (sampler layers), M1-M4 (synth layers),
    P1-P4 (physical layers), DNA, MASTER, GROUP A and GROUP B. Each strip has the values it
    stores: volume (0..1, a gain factor) and pan (-1..1) with their modulation records, and, where
    the strip keeps them in the document, its mute, on/off and group switches. A row's id is the
    value's attribute in the `Mixer` element. Thread: any (the rows); see ref. */
namespace MixerStrips
{
constexpr int numStrips = 16;
enum Strip : int { sampler1 = 0, synth1 = 4, physical1 = 8, dna = 12, master = 13, groupA = 14, groupB = 15 };
enum Value : int { volume = 0, pan, muted, active, group, numValues };

/** Whether strip `strip` stores value `value`. */
bool has (int strip, int value) noexcept;

/** The row of value `value` of strip `strip` (both clamped into range); a value the strip does
    not store gives an empty row (id ""). */
const ParamDesc& desc (int strip, int value) noexcept;

/** The strip's identifier, the prefix of its controls' macro ids: "mix_s1" … "mix_s4", "mix_m1" …,
    "mix_phys" for P1 then "mix_phys2" … "mix_phys4", "mix_dna", "mix_master", "mix_groupA",
    "mix_groupB". */
juce::String identifier (int strip);

/** The id the macro manager stores a mapping of this value under: the identifier + "_vol" or
    "_pan"; empty for the switches. */
juce::String macroId (int strip, int value);

/** The row bound to the processor's field and record (a switch reads 0 or 1 and stores a value
    of 0.5 or more as on; the group is rounded). A value the strip does not store gives a row
    that reads 0 and writes nothing. Thread: message (allocates); its reads and writes: any. */
ParamRef ref (OndavellProcessor& processor, int strip, int value);
} // namespace MixerStrips
