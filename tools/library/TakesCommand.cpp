// ondavell-library takes PRESET: the demo takes of a preset file as the takes panel sees them.
#include "LibraryCommands.h"
#include "library/DemoTakes.h"

#include <cstdio>

namespace
{
int runTakes (const juce::StringArray& args)
{
    // Exactly one preset is accepted; anything more is a usage error too.
    if (args.size() != 1)
        return 2;
    const juce::File preset = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    // A folder fails this test as well as a missing path.
    if (! preset.existsAsFile())
    {
        std::fprintf (stderr, "takes: no preset file at %s\n", preset.getFullPathName().toRawUTF8());
        return 1;
    }

    const auto state = PresetPreviewRenderer::lireEtatPrises (preset);
    // Slots count from 0 in the state and from 1 in the output, for the takes, the default and the
    // players alike.
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto& take = state.prises[(size_t) slot];
        std::printf ("take %d: %s notes=%s length=%.3f s\n", slot + 1,
                     take.midi == juce::File() ? "-" : take.midi.getFullPathName().toRawUTF8(),
                     take.hasNotes ? "yes" : "no", take.length);
    }
    std::printf ("default take: %d\n", state.defaultTake + 1);

    juce::StringArray players;
    // Slots 0 and 2 print as "players: 1,3"; with none the line shows "-".
    for (int slot : state.lecteurs())
        players.add (juce::String (slot + 1));
    std::printf ("players: %s\n", players.isEmpty() ? "-" : players.joinIntoString (",").toRawUTF8());
    return 0;
}

const LibraryCommand takesCommand ("takes", "PRESET", runTakes);
} // namespace
