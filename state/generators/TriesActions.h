#pragma once
#include "state/generators/Generer.h"

/** The two actions that write files for the synth generator, shared by its window and by
    `ondavell-render --plim-trap`: rolling a batch of tries (rules file read afresh, liked sounds,
    widening, drawing, journal line) and keeping one (moved among the presets, favourite sidecar,
    pack of its reference, liked sound, journal line). Thread: message (file I/O). */
namespace PlimTrap
{
struct RollResult
{
    juce::Array<Essai> essais;   ///< the tries written, in order
    juce::String error;          ///< why nothing was written (French), empty on success
    juce::String rulesError;     ///< the rules file could not be read or written (French), else empty
};

/** Rolls tries of `reference` for `profile` with `seed`; on success the journal line is added. */
RollResult roll (const juce::File& reference, const juce::String& profile, juce::int64 seed);

/** The journal line of a roll. */
juce::String rollLine (const juce::File& reference, const juce::String& profile, juce::int64 seed, const juce::Array<Essai>& essais);

struct KeepResult
{
    juce::File kept;             ///< the preset among the presets; empty when the move failed
    juce::String pack;           ///< the pack it joined, or empty
    juce::String error;          ///< the move failed (French), empty otherwise
    juce::String rulesError;     ///< the rules file could not be read or written (French), else empty
};

/** The presets directly in a tries folder, newest first (by creation time; equal times put the
    greater file name first, so "... 03" comes before "... 02"). */
juce::Array<juce::File> triesNewestFirst (const juce::File& folder);

/** The file a kept try takes in `folder`: its own name, else "NAME (2).xml", "NAME (3).xml", ...
    whose preset and sidecar are both free. */
juce::File keptFileFor (const juce::File& folder, const juce::String& name);

/** The name of a try's reference: its sidecar's `reference`, else the part of its name before a
    trailing " PT" + digits, else `fallback`'s name. */
juce::String referenceNameOf (const juce::File& tryFile, const juce::File& fallback);

/** Keeps the try `tryFile` (see the namespace comment); `reference` names the pack when the try
    does not. */
KeepResult keep (const juce::File& tryFile, const juce::File& reference);
} // namespace PlimTrap
