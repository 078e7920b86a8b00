/*
 * Puts the instrument, or one layer pair of it, back to its starting state as the options ask. The
 * layer number is checked before any reset, so a bad one leaves the instrument untouched.
 */
#include "tools/render/RenderResets.h"
#include "instrument/EditingSide.h"
#include "instrument/InstrumentService.h"
#include "instrument/operations/Resets.h"
#include "tools/render/RenderOptions.h"

namespace RenderResets
{
juce::String usage()
{
    return "  --reset-all            after --preset-file, put the whole instrument back to the init patch\n"
           "  --reset-layer N        after --preset-file (and --reset-all), put layer pair N (1..4) back to its start:\n"
           "                          sampler layer N emptied and on, synth layer N on the init sound and off\n";
}

bool isOwnOption (const juce::String& name)
{
    return name == "reset-all" || name == "reset-layer";
}

bool apply (const RenderOptions& options, OndavellProcessor& processor, juce::String& error)
{
    const auto& e = options.engine;
    // 0 means that no layer reset was asked for.
    int layer = 0;
    if (e.containsKey ("reset-layer"))
    {
        const auto text = e["reset-layer"].trim();
        // Only a single digit is converted; other text, such as 12 or -1, becomes 0 and is refused
        // by the range test.
        layer = text.containsOnly ("0123456789") && text.length() == 1 ? text.getIntValue() : 0;
        if (layer < 1 || layer > 4)
        {
            error = "--reset-layer takes a layer 1..4";
            return false;
        }
    }
    if (e.containsKey ("reset-all"))
        InstrumentService (processor).resetInstrument();   // the RESET button's work, answered yes
    // Runs after the full reset, so the pair's own starting state is what remains when both
    // options are given.
    if (layer > 0)
    {
        // The option counts from 1 and resetLayer from 0: --reset-layer 3 passes 2.
        Resets::resetLayer (processor, layer - 1);
        ++EditingSide (processor).stateChangeCounter;   // as the editor's command does after the reset
    }
    return true;
}
} // namespace RenderResets
