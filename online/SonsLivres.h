#pragma once
#include <juce_core/juce_core.h>
#include <functional>

/** The sounds and DNA instruments delivered with the application: packs (`*.ovakpack`, each with
    an optional `.pmeta` beside it) in a folder `Sons`, instrument folders in a folder `DNA`, in
    the bundle's Resources or beside the executable, with each pack's rendered previews
    (`<name>_take<N>_preview.wav`) beside it; and effect-chain presets in a folder `FX Chains`.
    The folders are looked for at every start. Thread: the service's worker (file I/O). */
namespace SonsLivres
{
/** The first existing folder of `<executable folder>/../Resources/<nom>` and
    `<executable folder>/<nom>`; an empty File when neither exists. Thread: any. */
juce::File dossier (const juce::String& nom);

/** What an install run could not do, for the player's notice. Thread: the caller's. */
struct Bilan
{
    juce::StringArray echecs;   ///< "name: reason", one per delivered sound not installed
    juce::StringArray refusedPacks;  ///< the names of the delivered packs refused as damaged
    juce::StringArray autres;   ///< "name: reason", one per effect chain or instrument not copied
    /** Called after each sound is installed and recorded, with its name; may be empty. */
    std::function<void (const juce::String& nom)> onInstalled;

    /** One line for the player: how many could not be installed and the first reason, the
        damaged packs by name; empty when all went in. */
    juce::String avis() const;
    /** The same in a few words for the front panel's footer: how many, the first reason's cause
        ("No space left on device"), the damaged packs by name. */
    juce::String resume() const;
};

/** Installs each delivered pack of `source` not yet in the record `registreLivres` (root
    `SonsLivres`, each `Son` with its `nom`, `etat` and `packAt`, the pack's MD5), pack by pack in
    name order (the starting sound, the first by name, goes in first): a pack named like an existing preset is recorded
    "local"; a pack is installed whole (Installation::installer, then its sidecar and its previews
    beside it, each copy checked) and recorded "installe" as soon as it is. Right before its files
    move into place it is recorded "installation" with its sample folder: a start that ends there
    is finished by the next one (the preset is in place) or undone, its folder removed, and tried
    again (it is not). A pack that fails leaves no trace and is tried again next time; `bilan`,
    when given, takes why. The record is written after each pack. `arreter`, when given, is asked
    between packs: true stops there. Returns how many were installed. */
int installerLesSonsLivres (const juce::File& source, const juce::File& presets, const juce::File& samples,
                            const juce::File& registreLivres, const std::function<bool()>& arreter = {},
                            Bilan* bilan = nullptr);

/** Copies each effect-chain preset (`*.fxchain`) of `source` not yet in the record
    `registreChaines` (root `ChainesLivrees`, one `Chaine` per name) into `cible` (checked, through
    a temporary name beside it) and records it at once; a preset of that name already in `cible`
    is recorded and left alone, and one the user deleted later is not copied again. What a killed
    copy left in `cible` is removed first. Returns how many were copied; `bilan` takes the
    failures. */
int installerLesChainesLivrees (const juce::File& source, const juce::File& cible, const juce::File& registreChaines,
                                Bilan* bilan = nullptr);

/** True when something delivered is still to install: a pack of `sons` without its entry in
    `registreLivres` (or one left "installation"), a chain of `chaines` without its entry in
    `registreChaines`, an instrument of `dna` missing from `dnaTarget`. Reads the folders and the
    records, writes nothing. */
bool anyLeftToInstall (const juce::File& sons, const juce::File& registreLivres, const juce::File& chaines,
                      const juce::File& registreChaines, const juce::File& dna, const juce::File& dnaTarget);

/** Copies each instrument folder of `source` that `cible` lacks, whole or not at all
    (CheckedCopy::copyFolder); existing instruments are never touched, and what a killed copy left
    is removed first. `bilan` takes the failures. */
void installerLeDnaLivre (const juce::File& source, const juce::File& cible, Bilan* bilan = nullptr);
} // namespace SonsLivres
