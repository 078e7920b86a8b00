#pragma once
#include "state/generators/Regles.h"

namespace PlimTrap
{
/** A liked sound: one line "- [profil] nom : key=value; ..." of a rules file's "Sons aimés"
    section. Copied by value. */
struct SonAime
{
    juce::String profil { "808" };
    juce::String nom;
    juce::StringPairArray valeurs { true };   ///< rule key to value text, insertion order kept
};

/** The "Sons aimés" section's name. */
juce::String sectionSonsAimes();

/** Every liked sound of a rules text (either kind of file) in file order. Thread: any. */
juce::Array<SonAime> tousLesSonsAimes (const juce::String& text);

/** The liked sounds of a rules text in file order; only those of `profil` (exact) when it is not
    empty. A line without "[profil]" is a 808 sound; a line without any key=value pair is none.
    Thread: any. */
juce::Array<SonAime> sonsAimes (const juce::String& text, const juce::String& profil);

/** The text with every liked-sound line named `nom` (whatever its profile) removed from the
    "Sons aimés" section and the new line for the sound added at its end. Thread: any. */
juce::String avecSonAime (const juce::String& text, const juce::String& nom, const juce::StringPairArray& valeurs,
                          const juce::String& profil);

/** Writes the liked sound into the synth rules file, replacing every earlier line of the same
    name; false with `error` set when the file could not be read or written (it is then
    unchanged). Thread: message (file I/O). */
bool noterSonAime (const juce::String& nom, const juce::StringPairArray& valeurs, const juce::String& profil,
                   juce::String* error = nullptr);

/** Widens the range rule `key` of `regles` so that it holds every value the liked sounds give
    under that key (compared ignoring case, read as numbers); when it changed, appends the report
    line "key : old → new (names)" to `rapport` (may be null) and returns true. Thread: any. */
bool elargirPlage (Regles& regles, const juce::String& key, const juce::Array<SonAime>& aimes, juce::StringArray* rapport);

/** A copy of the rule set widened so that its ranges ("pitch" ... "distortion drive") and lists
    ("formes", "effets", "unisson") hold the liked sounds' values; one report line per widened
    rule is appended to `rapport` when it is given. Thread: any. */
Regles elargir (const Regles& regles, const juce::Array<SonAime>& aimes, juce::StringArray* rapport);
} // namespace PlimTrap
