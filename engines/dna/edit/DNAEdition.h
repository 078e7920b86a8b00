#pragma once
#include "engines/dna/DNAInstrument.h"
#include <array>
#include <utility>
#include <vector>

/** The DNA tab's edits of the model settings, apart from any display: the whole-instrument
    snapshot and its move rule, one cell's edit, the cells found again by (note, layer), the
    writes of "calibratedParams" into instrument.json (through the loader's one locked
    read-modify-write) and the calibration queue's next cell.
    Thread: message or worker (each call works on what it is given); the writes read and write the
    disk. */
namespace DNAEdition
{
constexpr int numReglages = 12;
using Valeurs = std::array<float, numReglages>;
/** A cell named by note and layer name: how a cell is found again after a reload. */
using Case = std::pair<int, juce::String>;

/** One cell of a whole-instrument snapshot. */
struct Instantane
{
    int note = 0;
    juce::String layer;
    Valeurs valeurs {};
};

/** One write of a zone's "calibratedParams" (void writes null: back to the measured DNA). */
struct Ecrit
{
    int note = 0;
    juce::String layer;
    juce::var valeur;
};

/** True for the settings a whole-instrument edit moves by ratio (decayScale, noiseT60Ms,
    noiseColorHz, bodyQScale); the others move by difference. */
bool parRatio (int reglage) noexcept;

/** The 12 settings of a record in table order. */
Valeurs valeursDe (const DNAParams& p) noexcept;

/** The snapshot of every usable cell and the selected zone's settings clamped to their ranges. */
void prendreInstantane (const DNAInstrument& instrument, int zone, std::vector<Instantane>& snapshot, Valeurs& reference);

/** One setting of one cell under a whole-instrument move: the cell's own value when the knob is
    back at the reference, else moved by the knob's difference (or ratio, when the reference is
    above 0), clamped to the setting's range. */
float deplacer (int reglage, float knob, float reference, float cellValue) noexcept;

/** Applies a whole-instrument move to `copy` (every usable cell of the snapshot): the moved
    settings go into each cell's record and, rounded to 3 decimals, into its "calibratedParams"
    (the other keys kept). Returns the cells changed. */
std::vector<Case> appliquerGlobal (DNAInstrument& copy, const std::vector<Instantane>& snapshot, const Valeurs& reference,
                                   const Valeurs& knobs);

/** Sets zone `zone` of `copy` to the knobs' values and its "calibratedParams" to them; false (nothing
    changed) for a zone without a usable record. */
bool appliquerUne (DNAInstrument& copy, int zone, const Valeurs& knobs);

/** A file's identity for a cache: its full path and modification time in ms (0 when missing). */
juce::String identite (const juce::File& file);

/** The first zone with that note and layer name, or -1. */
int trouver (const DNAInstrument& instrument, int note, const juce::String& layer) noexcept;

/** The zone to select after a reload: the remembered cell, else zone 0, else -1. */
int retrouver (const DNAInstrument* instrument, int note, const juce::String& layer) noexcept;

/** The writes of the touched cells: for each, every zone with its note and layer in file order,
    with a copy of that zone's "calibratedParams". */
std::vector<Ecrit> ecritsDe (const DNAInstrument& instrument, const std::vector<Case>& touched);

/** What a write did. */
struct Resultat
{
    /** At least one zone matched and the file was written. */
    bool ecrit = false;
    /** The file could not be parsed (or has no "zones" array) at this moment: nothing written,
        the writes should be tried again. */
    bool illisible = false;
    /** Empty, or the reason the file could not be written. */
    juce::String erreur;
};

/** Gives each write to the first zone object of `folder`/instrument.json whose "note" (read as a
    whole number) and "layer" (exact text) match; writes the file once when one matched. */
Resultat ecrireCalibratedParams (const juce::File& folder, const std::vector<Ecrit>& writes);

/** Takes cells off the front of `queue` until one still exists in the instrument and returns its
    zone (-1 when the queue runs out). A loop: any number of vanished cells costs no stack. */
int prochaineCase (const DNAInstrument& instrument, std::vector<Case>& queue, Case& taken);
} // namespace DNAEdition
