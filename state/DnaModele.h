#pragma once
#include <juce_core/juce_core.h>

class DNAEngine;

/** The DNA instrument's hand-set model settings inside an edit-history snapshot: the block
    "DNAModele" naming the instrument's `instrument.json` (`fichier`), with one "Case" per zone in
    zone order (`note`, `couche`, `cp` = the zone's calibratedParams as one-line JSON when it is an
    object, and the twelve settings of its resolved record when that record is usable).
    Thread: message (reads and publishes the engine's instrument, writes instrument.json). */
namespace DnaModele
{
/** Appends the block to `tree` while the engine holds an instrument; nothing otherwise. */
void ajouter (juce::XmlElement& tree, const DNAEngine& engine);

/** What putting a block back did. */
struct Retour
{
    /** Zones whose calibratedParams were written and published. */
    int zonesWritten = 0;
    /** Empty, or why instrument.json could not be written (the instrument is then kept). */
    juce::String erreur;
};

/** Puts back the first "DNAModele" child of `tree` (case ignored) when it names the engine's
    current instrument: each zone whose `cp` text differs from its current calibratedParams takes
    the snapshot's value, and the snapshot's settings go into the zone's usable record. When some
    zone changed, instrument.json is written first (under the loader's lock, through a temporary
    file) and only then is the changed copy published; a failed write publishes nothing. Changed
    settings alone publish nothing. A missing block, no instrument or another instrument's block
    changes nothing. */
Retour appliquer (const juce::XmlElement& tree, DNAEngine& engine);

/** `tree` deep-copied without its first "DNAModele" child (case ignored). */
std::unique_ptr<juce::XmlElement> sans (const juce::XmlElement& tree);
} // namespace DnaModele
