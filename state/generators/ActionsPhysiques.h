#pragma once
#include "state/generators/Carnet.h"
#include "state/generators/CreationPhysique.h"
#include "state/generators/NommagePhysique.h"

/** The actions of the physical generator's window, without the window: which recipe is current,
    the text of the rules view, a taught instruction, the rule set around a reference, the VARY
    and CREATE runs with their journal lines, the tries list and KEEP. The window and
    `ondavell-render --plim-vary / --plim-create` share them. Thread: message, except where said
    (file I/O). */
namespace PlimPhysique
{
/** The current recipe: `chosen` when not empty; else, for a reference that exists, the recipe
    its sidecar's `profil` names exactly, else the first recipe one of whose "quand" lines matches
    the reference's value; else empty. */
juce::String profilCourant (const juce::String& notebook, const juce::String& chosen, const juce::File& reference);

/** The text of the rules view for `profil` (`chosen` says whether a recipe is chosen in the box). */
juce::String texteRegles (const juce::String& notebook, int modele, bool chosen, const juce::String& profil);

/** The notebook line of a taught instruction ("" for an empty one). */
juce::String ligneConsigne (const juce::String& instruction, const juce::String& profil, const juce::File& reference);

/** The common rules, then every recipe's range rules re-centred on the reference's own values
    (±15 % of each parameter's range); lists, single numbers and never-changed parameters are
    left out, and an earlier key wins. */
PlimTrap::Regles reglesAutour (const juce::String& notebook, const juce::XmlElement& reference, int modele);

struct Passage
{
    juce::Array<juce::File> essais;   ///< the tries written, in order
    juce::String rapport;             ///< the generator's report (why nothing, or what went wrong)
    juce::String journalError;        ///< the journal line could not be written, else empty
};

/** VARY of `reference` for `profil` (empty: around the reference) into `triesFolder`, with the
    journal line on success unless `journal` is false (the window writes it itself on the
    message thread). Thread: message or worker. */
Passage varier (const Carnet& carnet, const juce::File& reference, const juce::File& triesFolder, const juce::String& profil,
                juce::int64 seed, bool journal = true);

/** CREATE from `recipe` (empty: any) into the tries folder of `folder`, with the journal line on
    success unless `journal` is false. Thread: message or worker (renders offline). */
Passage creerSons (const Carnet& carnet, const juce::File& folder, const juce::String& recipe, juce::int64 seed,
                   const OptionsCreation& options = {}, bool journal = true);

/** The journal lines of the two runs. */
juce::String ligneVary (const juce::File& reference, const juce::String& profil, juce::int64 seed, const juce::Array<juce::File>& tries);
juce::String ligneCreate (const juce::String& recipe, juce::int64 seed, const juce::Array<juce::File>& tries);

/** The journal line of a naming. */
juce::String ligneNoms (const juce::StringArray& names);

/** Names the tries now, on the calling thread (no message loop needed): the question, the
    renames and the journal line. Returns each try's final file in order; `error` says why a try
    kept its name when none was renamed. Thread: worker or a command-line tool's main thread. */
juce::Array<juce::File> nommerMaintenant (const Carnet& carnet, const juce::Array<juce::File>& tries, const juce::File& presetsFolder,
                                          juce::String& error, const OptionsNommage& options);

/** One row of the tries list. */
struct Essai
{
    juce::File fichier;
    juce::String commentaire;
};

/** The tries of a tries folder, newest first (equal times: the greater name first). */
juce::Array<Essai> lireEssais (const juce::File& triesFolder);

struct Garde
{
    juce::File garde;          ///< the kept preset; empty when the move failed
    juce::String statut;       ///< the status line
};

/** KEEP: moves `tryFile` and its sidecar among `presetsFolder`'s presets as a favourite, notes it
    as a liked sound of its recipe (its sidecar's, else `profil`) and in the journal. */
Garde garder (const Carnet& carnet, const juce::File& tryFile, const juce::File& presetsFolder, const juce::String& profil);
} // namespace PlimPhysique
