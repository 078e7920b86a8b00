#pragma once
#include <juce_core/juce_core.h>

/** Moves the user's tables from the older tables folder (in the application data) into the tables
    root, then sends the old folder to the trash.

    No user table is lost on the way: a table whose name is already taken in the new place is kept
    beside it under a numbered name ("b (2).wav") unless the two files are identical, and the old
    folder goes to the trash only when every one of its user tables reached the new place; after a
    failed move it stays where it is and the next call tries again. Static operations, no state. */
class MigrationTables
{
public:
    MigrationTables() = delete;

    /** Migrates ancien (the old tables folder) into racine (the tables root). Does nothing when
        ancien is not a folder, or when one of the two folders lies inside the other. Returns true
        when the old folder is gone afterwards (or never existed). Thread: message or worker;
        file I/O. */
    static bool migrate (const juce::File& ancien, const juce::File& racine);
};
