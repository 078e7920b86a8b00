#pragma once
#include <juce_core/juce_core.h>

/** The offline writer of the save dialog: rolls names, descriptions and playing notes for a sound
    from fixed English word tables, chosen by the kind of sound and by its measured values. Every
    choice is drawn from the caller's random generator, so a fixed seed gives a fixed text.
    Pure functions, no state of their own. Thread: any (the dialog calls them on the message thread). */
namespace Redacteur808
{
/** One sound as the writer sees it (filled from the instrument state by the save dialog). */
struct Son
{
    juce::String formes;          ///< "scie", "sinus", "carre", "triangle", "bruit", "wavetable", "autre" or ""
    float pitch = 0.0f;           ///< pitch drop of modulation envelope 1, semitones, positive
    float chuteMs = 0.0f;         ///< decay of modulation envelope 1, milliseconds
    float decay = 0.0f;           ///< amplitude decay, seconds
    float sustain = 0.0f;         ///< amplitude sustain, 0 to 1
    float drive = 1.0f;           ///< filter drive
    float filtreHz = 20000.0f;    ///< filter cutoff, Hz
    float glideMs = 0.0f;         ///< glide time, milliseconds
    int unisson = 1;              ///< unison voices, at least 1
    float ecartUnisson = 0.0f;    ///< unison detune
    float octaveTriangle = 0.0f;  ///< level of the sub-octave triangle layer
    float distortionDrive = 0.0f; ///< drive of a Distortion effect on the layer
    juce::String effets;          ///< name of the first effect in use
    bool synthTrouve = false;     ///< the synth fields above were read from a synth layer
    juce::String type;            ///< the first ticked TYPE tag
    float attack = 0.0f;          ///< amplitude attack, seconds
    float release = 0.0f;         ///< amplitude release, seconds
    juce::String wavetable;       ///< wavetable file name without folder and extension, or ""

    /** The kind of sound: the ticked type, else one guessed from the values ("Reese", "808",
        "Pad", "Pluck"). */
    juce::String genre() const;
};

namespace detail
{
/** An entry of `list` at a bounded draw below its size; an empty list still draws and gives "". */
juce::String pick (juce::Random& random, const juce::StringArray& list);
} // namespace detail

namespace autres
{
/** The word tables of one kind of sound outside the 808 family. */
struct Vocab
{
    juce::StringArray adjectifs, noms, appellations, usages, conseils;
};

/** The tables of `kind` (exact case); an unknown kind gives five empty lists. */
Vocab vocab (const juce::String& kind);
} // namespace autres

/** True for the kinds that use the 808 tables: "808", "Reese" and "Bass". */
bool famille808 (const juce::String& kind);

/** A name for `son` that is none of `taken` (ignoring case), or after 40 tries one with a digit
    from 2 to 9 appended. */
juce::String nom (const Son& son, juce::Random& random, const juce::StringArray& taken);

/** A description of one to three sentences. */
juce::String description (const Son& son, juce::Random& random);

/** Two or three playing tips, one per line, each line starting with "- ". */
juce::String notes (const Son& son, juce::Random& random);
} // namespace Redacteur808
