#pragma once
#include "engines/dna/DNAInstrument.h"
#include "engines/dna/DNAScore.h"
#include <vector>

/** The words and classes of the DNA tab, apart from any display: knob values, score lines, the
    calibration progress, the cells of the grid and the confidence of the key strip, the MODEL
    card's description. Note names are the loader's (key 60 is "C4").
    Thread: any; allocates. */
struct ParamDesc;

namespace DNATabTextes
{
/** A play parameter's knob value by its row's unit ("dB", "Hz", "ms" or none): "+12.0 dB",
    "1.00 kHz", "120 ms", "3.00 s", "1.60". The text every play parameter's row carries. */
juce::String valeur (const ParamDesc& row, double value);

/** "C4 · 60". */
juce::String noteEtNumero (int note);
/** A cell's text: "C4 · mf". */
juce::String texteCase (int note, const juce::String& layer);

/** The A/B score line: "score B vs A 0.412 (stft 3.10 dB, T60 0.120 oct, 4.0 ct, envelope 1.20 dB)". */
juce::String ligneAB (const DNAScore::Detail& d);
/** The model line: "Model vs sample:  0.412   (stft ... dB · level +0.0 dB)". */
juce::String ligneModele (const DNAScore::Detail& d);
/** A score line under its own head: head, ":  ", then the model line's figures. */
juce::String ligneScore (const juce::String& head, const DNAScore::Detail& d);

/** "Calibrate all: 2 / 6 (D#4 mf)". */
juce::String calibrerTout (int k, int total, int note, const juce::String& layer);

/** "+1.5 dB" or "-3.2 dB": side B's level in a pair (a sign for 0 and above). */
juce::String niveauB (float gainDb);

/** The score curve's summary: "0.800  ->  0.400   (50 %)". Empty for no scores. */
juce::String resumeCourbe (const std::vector<float>& scores);

/** "plucked string, 24 partials, 3 body modes   ·   hand-set" (or "as measured"). */
juce::String descriptionModele (const DNAInstrument& instrument, int zone);

/** What a cell of the grid shows. */
enum class EtatCase
{
    vide,       ///< no zone there
    missing,   ///< its sample file is gone
    attente,    ///< not ready (not analysed, or its DNA lacks what the model needs)
    dna,        ///< ready, no calibration score
    score       ///< ready, with a score
};
EtatCase etatCase (const DNAInstrument& instrument, int zone, bool sampleExists);
/** The cell's text: "", "missing", "…", "DNA" or the score with 2 decimals. */
juce::String texteEtat (const DNAInstrument& instrument, int zone, EtatCase state);

/** The confidence class (0 good, 1 fair, 2 poor) of key `key` from the sorted notes of the ready
    zones: a gap under 8 semitones, or under 4 beyond the ends, is 0; up to 12 (6) is 1. */
int classeConfiance (const std::vector<int>& readyNotes, int key);

/** The grid's footer for a zone: "C4 · 60  mf   ·   samples/x.wav   ·   261.63 Hz   ·   score 0.412". */
juce::String piedGrille (const DNAInstrument& instrument, int zone);

/** The Reset button's caption and tooltip by scope (1: the whole instrument). */
juce::String texteReset (int scope);
juce::String aideReset (int scope);
} // namespace DNATabTextes
