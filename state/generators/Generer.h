#pragma once
#include "state/generators/SonsAimes.h"

/** The synth-preset variation drawing: copies of a reference whole-instrument preset in which
    synth layer 1, modulation envelope 1 and slot 1 of synth layer 1's effect chain are drawn anew
    from the rules, written as tries (preset plus `.pmeta` sidecar) into "Plim Trap - essais".
    The XML is edited directly; every value written is finite and within its parameter's range.
    Thread: message (file I/O); allocates. */
namespace PlimTrap
{
/** One try: its preset file and its change labels joined by " · ". */
struct Essai
{
    juce::File fichier;
    juce::String changements;
};

/** The tries folder of a base folder: the folder itself when it is named "Plim Trap - essais",
    else its child of that name. */
juce::File dossierEssais (const juce::File& base);

/** The file of try number n of a base name in a folder: "NAME PT01.xml", "NAME PT100.xml". */
juce::File fichierEssai (const juce::File& folder, const juce::String& base, int n);

/** Draws the tries (see the class comment); the files written are returned in order. On a
    failure `error` is set (French text) and the tries written before it are returned. */
juce::Array<Essai> generer (const juce::File& reference, const Regles& rules, const juce::Array<SonAime>& likedSounds,
                            const juce::String& profile, juce::int64 seed, juce::String& error);

namespace detail
{
/** The waveform number of a rules word: "sin" 1, "tri" 3, "sc"/"saw" 0, "car"/"sq" 2, else -1. */
int formeVersOnde (const juce::String& word);
}
} // namespace PlimTrap
