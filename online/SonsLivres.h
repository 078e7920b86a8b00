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

/** Installs each delivered pack of `source` not yet in the record `registreLivres` (root
    `SonsLivres`, each `Son` with its `nom`, `etat` and `packAt`, the pack's MD5): a pack named
    like an existing preset is recorded "local", an installed one "installe"; a pack that fails gets no record and is tried again next time. An installed pack's
    previews beside it are copied to the preset's preview files (`PresetPreviewRenderer::
    previewWavFileFor`) that do not exist yet. `arreter`, when given, is asked between packs: true
    stops there (what was installed is recorded). Returns how many were installed. */
int installerLesSonsLivres (const juce::File& source, const juce::File& presets, const juce::File& samples,
                            const juce::File& registreLivres, const std::function<bool()>& arreter = {});

/** Copies each effect-chain preset (`*.fxchain`) of `source` not yet in the record
    `registreChaines` (root `ChainesLivrees`, one `Chaine` per name) into `cible` (through a
    temporary name beside it) and records it; a preset of that name already in `cible` is recorded
    and left alone, and one the user deleted later is not copied again. Returns how many were
    copied. */
int installerLesChainesLivrees (const juce::File& source, const juce::File& cible, const juce::File& registreChaines);

/** Copies each instrument folder of `source` that `cible` lacks (through a temporary name beside
    it); existing instruments are never touched. */
void installerLeDnaLivre (const juce::File& source, const juce::File& cible);
} // namespace SonsLivres
