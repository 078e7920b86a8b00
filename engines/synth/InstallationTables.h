#pragma once
#include <juce_core/juce_core.h>
#include <vector>

/** One ZIP archive of built-in wavetables held in memory (an embedded resource, or a test's own). */
struct ArchiveTables
{
    juce::String nom;             ///< the archive's file name, e.g. "KESTRUMATables.zip"
    const void* donnees = nullptr;
    size_t taille = 0;
};

/** Unpacks the built-in wavetable archives into the tables tree.

    Each archive holds "index.json" (entry name -> gain) and WAV entries; every WAV entry is written
    as a mono 32-bit float WAV under <root>/KESTRUMA at the path it has inside the archive, scaled
    by its gain. <root>/KESTRUMA/.paquet records the signature of the archives last installed
    completely, so an unchanged set is not unpacked again. Static operations, no state; the caller
    serialises calls (TablesMaison::installer holds the process-wide lock). */
class InstallationTables
{
public:
    InstallationTables() = delete;

    /** Folder of the built-in tables inside a tables root. Thread: any. */
    static juce::File dossierPaquet (const juce::File& racine);

    /** The embedded archives: every resource whose file name begins with "KESTRUMATables" and
        ends with ".zip" (any letter case), in the order of the resource list. Thread: any. */
    static std::vector<ArchiveTables> embeddedArchives();

    /** "name:size;" for each archive, concatenated. Thread: any. */
    static juce::String signature (const std::vector<ArchiveTables>& archives);

    /** Installs the archives into racine unless <racine>/KESTRUMA/.paquet already holds their
        signature. Returns true when the installed set is complete and current (nothing to do, or
        everything written and the marker updated); false when any entry failed, in which case the
        marker is left alone so that the next call tries again. With no archives, does nothing and
        returns true. Thread: message or worker; allocates; file I/O. */
    static bool installer (const std::vector<ArchiveTables>& archives, const juce::File& racine);

    /** The file for an archive entry name inside dossier: the name's '/'-separated parts must each
        be a plain name (not empty, not "." or "..", no '\\', ':' or control characters), so the
        result always lies inside dossier. Returns File() for any other name. Thread: any. */
    static juce::File entryPath (const juce::File& dossier, const juce::String& entree);

private:
    static bool installerArchive (const ArchiveTables& archive, const juce::File& dossier);
};
