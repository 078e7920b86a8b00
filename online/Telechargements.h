#pragma once
#include <juce_core/juce_core.h>

/** Where packs are downloaded: `~/.cache/Tactivane/Downloads` (mode 0700, the user's own), one
    fresh folder made exclusively per attempt and deleted with its content after it.
    Thread: the service's worker (file I/O). */
namespace Telechargements
{
/** The downloads folder, made when missing; an empty File when it cannot be made, or is a
    symbolic link or another user's folder. */
juce::File dossier();

/** `<fresh folder>/<nom>.ovakpack` (not yet existing) in a folder made for this attempt alone;
    an empty File when the name is not installable or no folder could be made. */
juce::File paquetTemporaire (const juce::String& nom);

/** Deletes the attempt's folder of a file given by paquetTemporaire, with its content. */
void effacer (const juce::File& paquet);

/** Deletes every folder and file left in the downloads folder (by a run that ended abruptly). */
void viderLesRestes();
} // namespace Telechargements
