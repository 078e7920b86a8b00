// `--do menu:NAME` on the menus the pages open from their own controls and from places they
// paint: each prints its items and exits 0; a painted menu with nothing to act on is refused.
#include "support/GuiTestSupport.h"
#include <gtest/gtest.h>

TEST (BatchMenus, EveryPageMenuPrintsItsItems)
{
    if (! guitest::hasDisplay())
        GTEST_SKIP() << "no display";
    guitest::deliveredSoundsHandled (ONDAVELL_APP_BINARY);
    struct Case
    {
        juce::StringArray args;
        const char* firstItem;
    };
    const Case cases[] = {
        { { "--page", "midi", "--do", "menu:midiPage/fileButton" }, "menu: 1 New song" },
        { { "--page", "midi/bend", "--do", "menu:pianoRoll/gestures" }, "menu: 1 Clear the bend of the selected notes [disabled]" },
        { { "--page", "midi/drums", "--do", "menu:pianoRoll/rowGrid" }, "menu: 1 1/4 Note" },
        { { "--page", "fm", "--do", "menu:slideDestNumber" }, "menu: 1 FEEDBACK [ticked]" },
        { { "--page", "bank/detail", "--do", "menu:kebabButton" }, "menu: 1 Close Edit" },
        { { "--page", "physical/piano", "--do", "physical-key:60", "--do", "menu:cleCopier" }, "menu: 1 Every C on the keyboard" },
        { { "--page", "browser", "--do", "menu:navigateur/sort" }, "[ticked]" },
        { { "--page", "synth", "--do", "menu:filterTypeButton" }, "menu: 0 FILTER TYPES" },
        { { "--page", "sampler", "--do", "menu:topBar/style" }, "[ticked]" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.args.joinIntoString (" "));
        const auto run = guitest::runBatch (ONDAVELL_APP_BINARY, c.args);
        EXPECT_EQ (run.code, 0) << run.out;
        juce::StringArray lines;
        lines.addLines (run.out);
        lines.removeEmptyStrings();
        int first = -1;
        for (int i = 0; i < lines.size() && first < 0; ++i)
            if (lines[i].startsWith ("menu: "))
                first = i;
        ASSERT_GE (first, 0) << run.out;
        EXPECT_TRUE (lines[first].contains (c.firstItem)) << lines[first];
    }

    // The drum rows' menu needs the drum grid: on the plain piano roll it opens none.
    const auto refused = guitest::runBatch (ONDAVELL_APP_BINARY, { "--page", "midi/pianoroll", "--do", "menu:pianoRoll/rowGrid" });
    EXPECT_EQ (refused.code, 2) << refused.out;
    EXPECT_TRUE (refused.out.contains ("error: pianoRoll/rowGrid opens no menu")) << refused.out;
}
