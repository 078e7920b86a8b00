#pragma once
#include <juce_core/juce_core.h>
#include <functional>
#include <memory>

class PhysiqueEngine;
class PhysiqueParams;
namespace Physique { struct PianoParNote; }

/** The XML form of a physical engine's state and its preset files (root `PhysicalPreset`); the
    PhysiqueEngine members of the same names call these. Thread: message (file functions read or
    write files). */
namespace EtatPhysique
{
/** Largest preset file read; a preset holds one element of a few hundred attributes. */
constexpr juce::int64 tailleMax = 16 * 1024 * 1024;

void ecrireTout (const PhysiqueEngine& engine, juce::XmlElement& e);
/** `valeursLues`, when not null, holds the values and modulation records of `e` read ahead
    (PhysiqueParams::lireValeurs) and is taken in their place. */
void lireTout (PhysiqueEngine& engine, const juce::XmlElement& e, const PhysiqueParams* valeursLues = nullptr);
int modeleDuPreset (const juce::XmlElement& e);
/** The root of a `PhysicalPreset` file, or null with `raison` saying why: the file is missing,
    over 16 MB, not XML (cut off, malformed, nested too deeply) or has another root. */
std::unique_ptr<juce::XmlElement> lireFichier (const juce::File& fichier, juce::Result& raison);
juce::Result chargerPreset (PhysiqueEngine& engine, const juce::File& fichier,
                            const std::function<void (const juce::XmlElement&)>& rappel);
/** `avantEcriture`, when set, is called with the root just before it is written (the editor adds
    its global modulation block there). */
juce::Result enregistrerPreset (const PhysiqueEngine& engine, const juce::File& fichier, const juce::String& nom,
                                const std::function<void (juce::XmlElement&)>& avantEcriture = {});

/** Adds `EPianoNotes` (ePiano) or `PianoNotes` to `parent` when any value of the table is not
    zero, with one attribute per column of the model holding a non-zero value: 88 values with four
    decimals, keys 21 to 108. */
void ecrireParNote (juce::XmlElement& parent, const Physique::PianoParNote& table, bool ePiano);
/** Clears the table, then reads the model's columns from the child `EPianoNotes` (ePiano) or
    `PianoNotes`: up to 88 numbers per column from key 21; a number that is not finite reads 0. */
void lireParNote (const juce::XmlElement& parent, Physique::PianoParNote& table, bool ePiano);

/** Older electric-piano states (no `model` attribute): a `pickupVoicing` below -0.2 selects the
    second kind, and the first enabled full-wet Auto Pan slot (filter mode 0) becomes the engine's
    own tremolo, the slot switched off and emptied. */
void convertirAncienPiano (PhysiqueEngine& engine, const juce::XmlElement& e);
} // namespace EtatPhysique
