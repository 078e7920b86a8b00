#pragma once
#include <juce_core/juce_core.h>

/** How a sound from the catalogue or from the delivered folder is named on disk: its name
    trimmed and made a legal file name. The preset is `<nom>.xml`, its samples `<nom>/`.
    Thread: any. */
namespace NomSon
{
/** Longest file name of a sound that is installed. */
constexpr int longueurMaximale = 100;

/** The file name of a sound's name (may be empty, or a name that is not installable). */
juce::String pour (const juce::String& name);

/** True for a file name a sound may be installed under: not empty, not "." or "..", not
    starting with "." (hidden, and the service's own backup names) or "-" (read as an option by
    tools), no separator, at most longueurMaximale characters. */
bool installable (const juce::String& nom);

/** The preset `<nom>.xml` of the presets folder, its name compared ignoring letter case (how
    presence is tested); an empty File when there is none. Thread: worker (lists the folder). */
juce::File presetExistant (const juce::File& presets, const juce::String& nom);
} // namespace NomSon
