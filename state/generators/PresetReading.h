#pragma once
#include <juce_core/juce_core.h>

/** The rule values of a whole-instrument preset, in the rules file's vocabulary ("filtre" in Hz,
    "chute" in seconds, "formes" as a word), read from synth layer 1, global modulation
    envelope 1 and slot 1 of synth layer 1's effect chain; the profile of a preset; and the
    one-line description of what differs between two readings. Thread: any (profilDe reads the
    sidecar: message or worker). */
namespace PlimTrap
{
/** Synth layer 1 (the `MoogLayers` child whose `i` is "0"), envelope 1 (the first `Modulation`
    child whose `i` is "0") and the chain of synth layer 1 (the `SynthMasterFxChains` child whose
    `i` is "0"); null when absent. Element names ignore case, `i` values are exact. */
juce::XmlElement* coucheSynth1 (juce::XmlElement& root);
juce::XmlElement* enveloppe1 (juce::XmlElement& root);
juce::XmlElement* chaineSynth1 (juce::XmlElement& root);
/** The first child of `parent` whose `i` attribute is exactly "0", or null. */
juce::XmlElement* enfantZero (juce::XmlElement& parent);

/** The stored name of synth layer parameter `row` (SynthIdx), from its row: the attribute the
    rules read and write. */
const char* synthAttribute (int row);

/** The waveform word of a layer's `waveform` number: 0 "scie", 1 "sinus", 2 "carre",
    3 "triangle", 4 "bruit", 5 "wavetable", else "autre". */
juce::String nomDeForme (int waveform);

/** The rules vocabulary's name of an effect type: "None", "Reverb", ... "BS Delay" (23) ...
    "Bass Width" (43); "None" outside 0..43. These are the names the "effets" rule is written
    with; the type menu shows its own titles. */
juce::String nomDEffet (int type);

/** The cutoff in Hz of a normalised `filterCutoff`: 20 x 2^(9.96578 c), single precision. */
float frequenceDeCoupure (float normalised);

/** The reading of a preset's root element (any tag); empty when it has no synth layer 1. */
juce::StringPairArray extraire (const juce::XmlElement& root);

/** "808" or "Reese": the sidecar's `profil` when it is exactly one of them, else "Reese" for a
    file name holding "reese" or a reading with 5 or more unison voices 25 or more cents apart,
    else "808". `reading` may be null. */
juce::String profilDe (const juce::File& presetFile, const juce::StringPairArray* reading);

/** The changes from `before` to `after` ("sinus → scie · drive 1.20 → 2.50"), empty when none;
    numbers within 2 percent (0.02 around zero) are not changes. */
juce::String decrireChangements (const juce::StringPairArray& before, const juce::StringPairArray& after);
} // namespace PlimTrap
