#pragma once
#include "online/CloudPreset.h"

/** The catalogue service's two records in the product's data folder: `sons-du-site.xml` (root
    `SonsDuSite`, one `Son` per catalogue sound settled: id, nom, etat, le, paquet) and
    `sons-livres.xml` (root `SonsLivres`, one `Son` per delivered sound handled: nom, etat).
    A catalogue sound installed also keeps `dossier` and `empreinte`; one whose update waits for
    the player's choice `attente` (the offered pack version), one the player kept `garde`; one
    that failed (etat "echec") `essais` and `prochain` (when it is tried again). A delivered sound
    installed keeps `dossier` and `empreinte` too.
    Read through the guarded reader, written whole in the default text form to a temporary file
    beside the target and moved into place. Thread: the service's worker. */
namespace Registres
{
/** The record's root when it parses and its tag is `tag` (letter case ignored), else an empty
    element `tag`. */
juce::XmlElement lire (const juce::File& fichier, const juce::String& tag);

/** Writes the record whole; false when it could not be written (the old file stays whole). */
bool ecrire (const juce::XmlElement& registre, const juce::File& fichier);

/** Appends a `Son` with the sound's id, nom, etat, now, and paquet = packAt when not empty;
    returns it (owned by the record). */
juce::XmlElement* noter (juce::XmlElement& registre, const CloudPreset& son, const juce::String& nom, const juce::String& etat);

/** Appends the `Son` of a sound just installed (etat "installe"): with the name of its own sample
    folder (`dossier`) and the print of what was installed (`empreinte`, Installation::empreinte),
    by which a later update tells whether the player changed it. */
juce::XmlElement* noterInstalle (juce::XmlElement& registre, const CloudPreset& son, const juce::String& nom,
                                 const juce::File& preset, const juce::File& dossier);

/** Appends the `Son` of a sound whose files are about to move into place (etat "installation",
    its sample folder's name in `dossier`): written before the moves, it tells the next start
    that what it finds is ours (Installation::installer's `beforeMove`). */
juce::XmlElement* noteInstalling (juce::XmlElement& registre, const CloudPreset& son, const juce::String& nom, const juce::File& dossier);

/** What a start that ended during an install left in the record: each `Son` "installation" whose
    preset is in place becomes "installe" with its print; any other loses its sample folder (the
    one it names under `samples`) and its entry, so the sound is installed again. True when the
    record changed. */
bool settleInterrupted (juce::XmlElement& registre, const juce::File& presets, const juce::File& samples);

/** Removes every `Son` whose id equals `id` (nothing when `id` is empty). */
void oublier (juce::XmlElement& registre, const juce::String& id);

/** True when the first `Son` with this id and etat "installe" exists; `paquet` then takes its
    version (empty when absent), else stays as it was. */
bool installeParNous (const juce::XmlElement& registre, const juce::String& id, juce::String& paquet);

/** The `nom` of every `Son` of a record whose etat is `etat`. */
juce::StringArray noms (const juce::XmlElement& registre, const juce::String& etat);
} // namespace Registres
