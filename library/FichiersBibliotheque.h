#pragma once
#include <juce_core/juce_core.h>
#include <memory>
#include <mutex>

/** What the preset library's file stores share: how a library file is read and written, one
    process-wide lock per kind of file, and the rule for names that become file names.

    Library files (sidecars, `Packs.xml`, `tags.xml`, bank metadata) are XML in the framework's
    default text form (XML declaration, CR LF line ends, attributes wrapped at 60 columns). They
    are written whole to a temporary file beside the target and moved over it, so a failed write
    leaves the old file as it was.

    Every read-modify-write of one kind of file holds that kind's lock for the whole cycle, so two
    threads that change the same file never lose each other's change. The locks are recursive: an
    operation that calls another one of its store keeps the lock it already holds.
    Thread: message or worker, never audio (file I/O and locks). */
namespace FichiersBibliotheque
{
/** The kinds of library file, one lock each. */
enum class Sorte
{
    sidecar,   ///< `.pmeta` beside each preset
    packs,     ///< `Packs.xml` of a presets folder
    tags,      ///< `tags.xml` of the learned tags
    banque,    ///< `.ondameta` of a SoundFont bank
    images     ///< artwork in the folder `Images`
};

/** The process-wide lock of one kind of file. Thread: any. */
std::recursive_mutex& verrou (Sorte sorte);

/** The parsed root of a library file; null when the file is missing, a folder, larger than the
    guarded reader accepts, or does not parse. A file that is there but damaged is kept aside
    (DamagedFiles::keepAside) before null is returned, so the store's next write cannot replace
    what it held. Thread: message/worker. */
std::unique_ptr<juce::XmlElement> lire (const juce::File& file);

/** Writes the document whole in the default text form through a temporary file beside the
    target, creating the target's folder when missing. Returns whether the file was written (the
    old file stays whole when not); a failure is reported (DamagedFiles::report). Thread:
    message/worker. */
bool ecrire (const juce::XmlElement& root, const juce::File& file);

/** True for a name that can be used as one file name inside a folder: not empty, not "." or
    "..", and without a path separator. Callers that take a typed name make it legal first
    (juce::File::createLegalFileName). Thread: any. */
bool estNomSimple (const juce::String& name);
} // namespace FichiersBibliotheque
