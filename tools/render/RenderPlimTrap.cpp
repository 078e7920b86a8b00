/*
 * Rolls variations of a reference preset from the command line and prints one line for each.
 * Arguments are read in pairs of option and value, and the first pair that does not fit ends the
 * run with the usage text before anything is rolled. The list of tries in the result decides the
 * exit code.
 */
#include "tools/render/RenderPlimTrap.h"
#include "state/generators/Horloge.h"
#include "state/generators/TriesActions.h"
#include <iostream>

namespace RenderPlimTrap
{
bool wants (const juce::StringArray& args) { return args.contains ("--plim-trap"); }

int run (const juce::StringArray& args)
{
    juce::File reference;
    juce::String profile ("808");
    auto seed = PlimTrap::Horloge::current().graine();
    for (int i = 0; i < args.size(); ++i)
    {
        // A missing value becomes an empty string, which each option below refuses.
        const auto value = i + 1 < args.size() ? args[i + 1] : juce::String();
        if (args[i] == "--plim-trap" && value.isNotEmpty())
            reference = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (args[i] == "--profile" && (value == "808" || value == "Reese"))
            profile = value;
        else if (args[i] == "--seed" && value.isNotEmpty() && value.containsOnly ("0123456789") && value.length() <= 18)
            seed = value.getLargeIntValue();
        else
        {
            std::cerr << "usage: ondavell-render --plim-trap REF.xml [--profile 808|Reese] [--seed N]\n";
            return 2;
        }
        // Each accepted option has a value, so this one extra step passes over it for all of them.
        ++i;
    }
    const auto result = PlimTrap::roll (reference, profile, seed);
    if (result.essais.isEmpty())
    {
        std::cerr << result.error << "\n";
        return 1;
    }
    for (const auto& e : result.essais)
        std::cout << e.fichier.getFullPathName() << "\t" << e.changements << "\n";
    // A problem with the rules is reported after the tries and leaves the exit code at 0.
    if (result.rulesError.isNotEmpty())
        std::cerr << result.rulesError << "\n";
    return 0;
}
} // namespace RenderPlimTrap
