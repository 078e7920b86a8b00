#pragma once
#include <juce_core/juce_core.h>
#include <functional>

class FmEngine;

/** FM preset files: one ".xml" file per preset, root "FMPreset" holding the engine's whole state. */
namespace FmPreset
{
/** Text of a file that cannot be read as an FM preset. */
extern const char* const texteIllisible;

/** The folder "FMPresets" of the product's documents folder (not created). Thread: any. */
juce::File dossierParDefaut();

/** The file of preset `nom` in `dossier` (legal file name + ".xml"). Thread: any. */
juce::File fichierPour (const juce::File& dossier, const juce::String& nom);

/** Writes the engine's state as preset `nom` into `dossier` (created when missing), through a
    temporary file beside the target moved into place; on success the engine's preset name
    becomes `nom`. `extra`, when set, adds the owner's own children to the root before it is
    written. A failed write leaves any old file whole and reports why. Thread: message. */
juce::Result enregistrer (FmEngine& engine, const juce::File& dossier, const juce::String& nom,
                          const std::function<void (juce::XmlElement&)>& extra = {});

/** Reads a preset file into the engine (state, engine on, preset name = file name without its
    extension), then `extra` (when set) with the root. A file that is missing, too large, does not
    parse or has another root changes nothing and returns a failure. Thread: message. */
juce::Result charger (FmEngine& engine, const juce::File& fichier,
                      const std::function<void (const juce::XmlElement&)>& extra = {});
} // namespace FmPreset
