#pragma once
#include "state/generators/SonsAimes.h"

/** VARY: a batch of tries of one physical-model preset, in which the parameters that the rules
    name are drawn anew (each try sometimes starting from a liked sound), written as presets with
    `.pmeta` sidecars. The same inputs and seed give the same bytes. Thread: message or worker
    (file I/O); allocates. */
namespace PlimPhysique
{
/** Draws the tries of `reference` for model `modele` into `triesFolder` (created when missing;
    the window passes the tries folder of the model's presets folder, the renderer that of the
    reference's folder). On a failure `error` is set and the tries written before it are
    returned; `error` is left alone on success. */
juce::Array<juce::File> generer (const juce::File& reference, const juce::File& triesFolder, const PlimTrap::Regles& rules,
                                 const juce::Array<PlimTrap::SonAime>& likedSounds, const juce::String& profile, int modele,
                                 juce::int64 seed, juce::String& error);

/** The base name of the tries of a reference: its name, or the part before a trailing " Plim"
    followed by digits only (a try of a try is named after the first reference). */
juce::String baseDesEssais (const juce::String& referenceName);
} // namespace PlimPhysique
