/*
 * Prints the parameter table of one beat-slot effect type, then leaves the exit code to the
 * caller. The type number is checked as text and as a value before it is turned into the kind
 * index by which the effect's tables are read.
 */
#include "tools/render/RenderBeatSlots.h"
#include "tools/render/RenderOptions.h"
#include "effects/FxSlotType.h"
#include "effects/beatslots/BeatSlotsFx.h"
#include <cstdio>
#include <iostream>

bool RenderBeatSlots::wantsInfo (const RenderOptions& options)
{
    return options.engine.containsKey ("fx-info");
}

int RenderBeatSlots::printInfo (const RenderOptions& options)
{
    const auto text = options.engine["fx-info"].trim();
    const int type = text.getIntValue();
    // The two-character limit keeps the parsed number small; the type test then refuses the
    // numbers outside the beat-slot range, such as 22.
    if (text.isEmpty() || ! text.containsOnly ("0123456789") || text.length() > 2 || ! isBeatSlotType (type))
    {
        std::cerr << "--fx-info takes a beat-slot effect type 23..36, not \"" << text << "\"\n";
        return 2;
    }
    const int kind = BeatSlotsFx::kindOfType (type);
    const auto& in = BeatSlotsFx::info (kind);
    for (int j = 0; j < in.paramCount; ++j)
    {
        const auto& p = in.params[j];
        char def[32];
        // Up to seven significant digits without trailing zeros, so a default of 0.5 prints as
        // 0.5; the longest such text fits well inside the 32 bytes.
        std::snprintf (def, sizeof (def), "%.7g", (double) p.defaultValue);
        // The last three columns go through the effect's own display, so they show the texts for
        // the default and for the two ends of the 0..1 range.
        std::cout << j << "\t" << p.name << "\t" << p.steps << "\t" << def << "\t"
                  << BeatSlotsFx::display (kind, j, p.defaultValue) << "\t" << BeatSlotsFx::display (kind, j, 0.0f)
                  << "\t" << BeatSlotsFx::display (kind, j, 1.0f) << "\n";
    }
    std::cout << std::flush;
    return 0;
}

juce::String RenderBeatSlots::usage()
{
    return "  --fx-info TYPE         print the parameters of beat-slot type TYPE (23..36), one line each:\n"
           "                          index, name, steps, default, texts at the default, at 0 and at 1\n";
}
