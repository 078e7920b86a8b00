#pragma once
#include <juce_core/juce_core.h>

/** The wavetable tree of the user and the resolution of stored table paths.

    R = <documents>/Tactivane/Tables holds the built-in tables (R/KESTRUMA, unpacked from the
    embedded archives), the user's tables (R/User) and converted recordings (R/User/Imported).
    Static operations; the only state is the process-wide lock that serialises installer(). */
class TablesMaison
{
public:
    TablesMaison() = delete;

    /** <user documents>/Tactivane/Tables; not created. Thread: any. */
    static juce::File racine();

    /** <user application data>/Tactivane/Tables, the older place of the tree. Thread: any. */
    static juce::File ancienneRacine();

    /** Migrates the older tree, then unpacks the built-in tables unless the installed set is
        current. Calls are serialised by a process-wide lock. Returns true when the built-in set is
        complete and current. Thread: message or worker (never audio); file I/O. */
    static bool installer();

    /** The file to load for a stored table path: the path itself when it names an existing file;
        otherwise, by its file name, a built-in table, then a user table (each searched in
        sub-folders too), then the current name of a renamed built-in table; when nothing matches,
        the stored path (which does not exist). Only the last part of the stored path is used as a
        name, so a stored path can never lead outside the tables tree. Runs installer() first when
        the path does not exist. Thread: message or worker; file I/O. */
    static juce::File resoudre (const juce::String& stored);

    /** The current name of a renamed built-in table (letter case ignored), or "" when oldName is
        not an old name. Thread: any. */
    static juce::String nouveauNom (const juce::String& oldName);

    /** The old names that nouveauNom knows, in look-up order. Thread: any; allocates. */
    static juce::StringArray anciensNoms();
};
