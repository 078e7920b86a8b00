#pragma once
#include <juce_core/juce_core.h>

/** The sounds and DNA instruments delivered with the application: packs (`*.ovakpack`, each with
    an optional `.pmeta` beside it) in a folder `Sons`, instrument folders in a folder `DNA`, in
    the bundle's Resources or beside the executable. None ship today; the folders are looked for
    at every start. Thread: the service's worker (file I/O). */
namespace SonsLivres
{
/** The first existing folder of `<executable folder>/../Resources/<nom>` and
    `<executable folder>/<nom>`; an empty File when neither exists. Thread: any. */
juce::File dossier (const juce::String& nom);

/** Installs each delivered pack of `source` not yet in the record `registreLivres` (root
    `SonsLivres`): a pack named like an existing preset is recorded "local", an installed one
    "installe"; a pack that fails gets no record and is tried again next time. Returns how many
    were installed. */
int installerLesSonsLivres (const juce::File& source, const juce::File& presets, const juce::File& samples,
                            const juce::File& registreLivres);

/** Copies each instrument folder of `source` that `cible` lacks (through a temporary name beside
    it); existing instruments are never touched. */
void installerLeDnaLivre (const juce::File& source, const juce::File& cible);
} // namespace SonsLivres
