#pragma once
#include "online/CloudPreset.h"
#include <functional>

/** Installing a downloaded or delivered pack as a preset of the user's library, with the sound's
    own sample folder, artwork and sidecar; the backups of an update and what a run that ended
    abruptly left of them.

    Names are file names as NomSon gives them; a name that is not installable installs nothing.
    The pack is read by the pack format's importer, which keeps the pack's files in a folder of
    its own; only samples that resolve inside that folder (no symbolic link) are copied, any other
    zone fails the installation. Every failure leaves the presets and samples folders as they were.
    Thread: the service's worker (file I/O). */
namespace Installation
{
/** Installs `paquet` as `<presets>/<nom>.xml`; returns that file, or an empty File when nothing
    was installed (then `raison`, when given, tells why). An existing preset is never overwritten.
    With `remplacer` (an update, the old version moved aside) the artwork and sidecar of the pack
    replace the old ones, keeping the sidecar's `fav` and `stars`. `dossierInstalle`, when given,
    takes the sound's own sample folder (`<samples>/<nom>`, or a numbered sibling when that name
    was taken; it may be absent when the sound has no sample). Every sample is copied and checked
    into the hidden folder `<samples>/.<nom>.installation`, which becomes the sound's folder in
    one move once all are whole, just before the preset moves into place; the pack's artwork is
    placed before both moves, so a picture that cannot be stored (a full disk) installs nothing
    (a picture in the pack that is no picture is left out); `beforeMove`, when given, is called
    with the sound's folder right before those two moves, and false from it installs nothing. */
juce::File installer (const juce::File& paquet, const juce::String& nom, const juce::File& presets,
                      const juce::File& samples, bool remplacer, juce::String* raison = nullptr,
                      juce::File* dossierInstalle = nullptr,
                      const std::function<bool (const juce::File& dossier)>& beforeMove = {});

/** Gives `<presets>/<nom>.xml`, installed from `paquet`, the artwork the pack gives when the
    preset has no picture (a sound recorded before its picture could be stored). True when a
    picture is in place or the pack gives none; false with `raison` (a full disk: "No space left
    on device") otherwise. */
bool completerIllustration (const juce::File& paquet, const juce::String& nom, const juce::File& presets,
                            juce::String* raison = nullptr);

/** Writes the preset's sidecar (comment, tags, designer) from the catalogue item when it has
    none yet. */
void ecrireFiche (const juce::File& preset, const CloudPreset& son);

/** The sample folder the preset's zones use: the one child of `samples` that holds all of them,
    else `<samples>/<nom of the preset>`. */
juce::File dossierDesZones (const juce::File& preset, const juce::File& samples);

/** The sound's own sample folder, the only one an update may move: the folder the registry
    noted at installation (`dossier`, a plain name), else, for older records, the folder its zones
    use when it is `<nom>` or the numbered sibling the installation gives (`<nom>N`, `<nom>_N`
    after a digit), else `<samples>/<nom>`. A folder the player chose (zones pointing at
    `Samples/MyRecordings`) is never the sound's own. */
juce::File dossierPropre (const juce::File& preset, const juce::File& samples, const juce::String& nom,
                          const juce::String& notedFolder);

/** What the player may have changed of an installed sound, as a SHA-256 in hex: the preset's bytes
    and every file of its own sample folder (relative path, size and bytes, in path order). */
juce::String empreinte (const juce::File& preset, const juce::File& dossier);

/** The hidden backup name of a preset or a sample folder during an update: `.<name>.avant`. */
juce::File sauvegarde (const juce::File& f);

/** Moves a file or folder to the Trash (made when missing) under `realName` (its name when
    empty): a backup `.<name>.avant` arrives there as the player knew it. True when it is gone;
    `where` then takes its place in the Trash. When the Trash cannot take it, it stays where it is
    (nothing the player made is deleted) and false is returned. */
bool jeter (const juce::File& f, const juce::String& realName = {}, juce::File* where = nullptr);

/** Mends what an abrupt end left: deletes `.<nom>.telechargement` files of the presets folder,
    moves back every `.<nom>.avant` preset whose preset is missing (a present one means the update
    was done: the backup goes to the Trash), and every `.<dossier>.avant` sample folder whose folder
    is missing (else it goes to the Trash); and clears what a killed install left: the hidden
    sample folders `.<nom>.installation`, the pack folders of "Paquets" an install made, the
    hidden names of unfinished copies (CheckedCopy) in the presets, samples, pack and preview
    folders, and the temporary names of sidecars whose write was cut (`<preset>_temp<hex>.pmeta`
    beside `<preset>.xml`). */
void reprendre (const juce::File& presets, const juce::File& samples);
} // namespace Installation
