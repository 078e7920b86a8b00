#pragma once
#include <juce_core/juce_core.h>
#include <vector>

/** The help table of the physical pages' controls: per help key, a title and up to three short
    lines (what the control does, what it brings to the sound, a tip). Built into the program.
    Thread: any (the table is built once, then only read). */
namespace Aide
{
struct Entree
{
    const char* cle;          ///< the help key, e.g. "phys_malletLevel"
    juce::String titre;       ///< caption in capitals and section, e.g. "LEVEL (strike)"
    juce::String ligne1;      ///< what the control does
    juce::String ligne2;      ///< what it brings to the sound
    juce::String ligne3;      ///< a tip or a condition; may be empty
};

/** Every row, in table order. */
const std::vector<Entree>& toutes();

/** The row of a key: the exact key (case-sensitive, whole), else for an object-B key
    ("phys_b...") object A's row ("phys_a..."); null when neither has a row. */
const Entree* chercher (const juce::String& cle);
} // namespace Aide
