#pragma once
#include "online/ApercusSons.h"
#include "online/ClassementSons.h"
#include "online/CloudPreset.h"
#include <juce_core/juce_core.h>
#include <functional>

/** The sound browser's list: one record per sound, an installed preset and the catalogue item of
    the same name (ignoring case) merged into one, and the texts drawn beside a sound.
    Thread: message (reads sidecars and tests files inline). */
class SonsNavigateur
{
public:
    /** One sound of the browser. Copied by value everywhere. */
    struct Son : ClassementSons::Fiche
    {
        juce::File fichier;         ///< the preset; empty for a sound only in the catalogue
        juce::String couverture;    ///< full path of the cover picture, empty when none
        CloudPreset cloud;          ///< the catalogue item when duSite
        juce::Array<ApercusSons::Prise> prises;   ///< at most five
        juce::String notes;
        struct Recadrage
        {
            float x = 0.5f, y = 0.27f, zoom = 0.5f;
        } recadrage;
    };

    static constexpr int maxTakes = 5;

    /** A tag text as tags: split at commas outside double quotes (the quotes stay), trimmed, blank
        pieces dropped, order kept. */
    static juce::StringArray lireTags (const juce::String& texte);

    /** The merged list, in the order of the lower-case names. Installed presets first fill each
        entry (sidecar, artwork in "Images", local takes in `dossierPreview`); catalogue items fill
        what the preset lacks, and give a catalogue sound its description and its previews (the
        list, else the one `previewUrl`); local takes play when the catalogue has no preview.
        An installed sound for which `isOwnCopy` (the file name) says true is the player's own
        copy beside a newer version (on offer, or declined with Keep mine or Keep both): it keeps
        its own description, the catalogue's only filling an empty one. */
    static juce::Array<Son> construire (const juce::Array<juce::File>& fichiers, const juce::Array<CloudPreset>& site,
                                        const juce::File& dossierPreview,
                                        const std::function<bool (const juce::String&)>& isOwnCopy = nullptr);

    /** The local preview file of take `numero` of a sound. */
    static juce::File takeFile (const juce::File& dossierPreview, const juce::String& nom, int numero);

    /** The state word of a sound: "Downloading", "Retry" (its install or update failed),
        "Update available" (the player changed the installed sound and a new version waits for
        their choice), empty (installed, or not in the catalogue) or "↓ Get". */
    static juce::String texteEtat (const Son&, bool enCours, bool aEchoue, bool miseAJour = false);

    /** The state word of a sound whose update waits for the player's choice. */
    static constexpr const char* updateText = "Update available";

    /** Seconds as m:ss, rounded to the nearest second. */
    static juce::String texteTemps (double secondes);

    /** Turns the preset's favourite mark over in its sidecar (written whole through
        PluginPresetMeta). A sidecar that exists but does not parse is left untouched: false, with
        `erreur` naming the file. */
    static bool toggleFavourite (const juce::File& preset, juce::String& erreur);
};
