// Names a player types become plain, visible file names inside their folder, and say what changed.
#include "core/files/LegalFileName.h"
#include <gtest/gtest.h>

TEST (LegalFileName, TypedNamesBecomePlainVisibleNames)
{
    struct Case
    {
        const char* typed;
        const char* name;
        const char* changes;
    };
    // Spaces at the ends go without a note, and so does a line break there. In "/.\n./y" the
    // separators go first in the note, the inner break becomes a space, and the dots and space now
    // leading are dropped, leaving "y". A name made only of such characters comes back empty.
    const Case cases[] = {
        { "Warm Keys", "Warm Keys", "" },
        { "  Warm Keys  ", "Warm Keys", "" },
        { "../../old", "old", "removed the path separators and the leading dots" },
        { "..\\..\\old", "old", "removed the path separators and the leading dots" },
        { ".hidden", "hidden", "removed the leading dots" },
        { ". . .x", "x", "removed the leading dots" },
        { "sub/dir/name", "subdirname", "removed the path separators" },
        { "Warm\nKeys", "Warm Keys", "turned the line breaks and control characters into spaces" },
        { "Tab\there\r", "Tab here", "turned the line breaks and control characters into spaces" },
        { "Pad: \"Warm\"?", "Pad Warm", "removed the characters a file name cannot hold" },
        { "../x\n", "x", "removed the path separators and the leading dots" },   // a line break at the end is trimmed
        { "/.\n./y", "y", "removed the path separators and the leading dots; "
                          "turned the line breaks and control characters into spaces" },
        { "name.v2", "name.v2", "" },
        { "..", "", "removed the leading dots" },
        { ".", "", "removed the leading dots" },
        { "/", "", "removed the path separators" },
        { "\n", "", "" },
        { "", "", "" },
    };
    for (const auto& c : cases)
    {
        // Shows line breaks as \n so that the trace stays on one line.
        SCOPED_TRACE (juce::String (c.typed).replace ("\n", "\\n").toStdString());
        // A filled string, so an empty result proves that the function wrote to it even when
        // nothing changed.
        juce::String changes = "unset";
        EXPECT_EQ (legalFileName (c.typed, &changes), juce::String (c.name));
        EXPECT_EQ (changes, juce::String (c.changes));
        // The second argument is optional, and leaving it out must not alter the name.
        EXPECT_EQ (legalFileName (c.typed), juce::String (c.name));
    }
    EXPECT_EQ (legalFileNameNote ("old", "removed the leading dots"), "As \"old\": removed the leading dots.");
    // With no change to report there is no note at all, not a sentence without a reason.
    EXPECT_EQ (legalFileNameNote ("old", ""), "");
}
