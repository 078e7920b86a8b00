#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** A five-octave keyboard ruler drawn as a strip of ticks hung from one rule: one per semitone over
    60 semitones from a first note (taller at every C), a label under every twelfth tick, and a marker at the sounding
    pitch of every active note (bends included, so markers glide between ticks). Pitches outside the
    span are pinned to an end with an arrow pointing out. Static functions only.
    Drawn in the panel's palette (TactivaneCouleurs). Thread: message. */
struct RegleTactivane
{
    /** Draws the ruler in r; `pitches` are note numbers plus their bend in semitones. Keeps no
        state; allocates only the label strings and the small arrow paths. */
    static void dessiner (juce::Graphics& g, juce::Rectangle<float> r, int firstNote, const juce::Array<float>& pitches);
    /** The label font: the default monospaced face at 9 (the height asked is not used). */
    static juce::Font chiffres (float hauteur, bool gras);
    /** The horizontal position of a (fractional) note in r, pinned to the ends. */
    static float position (juce::Rectangle<float> r, int firstNote, float note);
    /** The label of the tick of note n: "C" and its octave, MIDI 60 being "C4" ("C-1" for 0). */
    static juce::String etiquette (int note);
    /** The tooltip over the ruler: it shows what sounds, it plays nothing. */
    static juce::String aide();
};
