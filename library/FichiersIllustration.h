#pragma once
#include <juce_core/juce_core.h>
#include <array>

/** Where a preset's artwork lives: N.jpg, N.jpeg or N.png (looked for in that order) in the
    folder `Images` of the presets folder. The naming rule alone, shared by the artwork installer
    (online/Illustration, on the application side) and by the edit of a preset, which moves the
    files by name.
    Thread: any (names only; nothing is created). */
namespace FichiersIllustration
{
/** The three artwork extensions, in the order they are looked for. */
inline constexpr std::array<const char*, 3> extensions { ".jpg", ".jpeg", ".png" };

/** The folder `Images` of a presets folder. */
juce::File dossier (const juce::File& presetsFolder);

/** The artwork file of the preset with this extension; an empty File when the name is not a
    plain file name. */
juce::File fichier (const juce::File& presetsFolder, const juce::String& presetName, const char* extension);
/** The first existing artwork file of the preset among the three extensions, in `sub` of the
    folder `Images` (empty: `Images` itself); an empty File when none exists or the name is not a
    plain file name. */
juce::File trouver (const juce::File& presetsFolder, const juce::String& presetName, const juce::String& sub = {});
} // namespace FichiersIllustration
