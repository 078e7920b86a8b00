/*
 * Stateless helpers that turn save-dialog values into text, where an empty result means nothing to
 * store or ask.
 */
#include "state/naming/SaveConfirmation.h"

namespace SaveConfirmation
{
juce::String framingText (bool pictureValid, double x, double y, double zoom)
{
    constexpr double tolerance = 0.001;
    // All three must be near: zoom 0.5004 still counts as default, 0.502 does not.
    const bool atDefault = std::abs (x - 0.5) <= tolerance && std::abs (y - 0.27) <= tolerance
                        && std::abs (zoom - 0.5) <= tolerance;
    if (! pictureValid || atDefault)
        return {};
    return juce::String (x, 3) + "," + juce::String (y, 3) + "," + juce::String (zoom, 3);
}

juce::String nameToReplace (bool saveMode, const juce::String& fileName, const juce::String& ownFileName,
                            const juce::StringArray& takenNames)
{
    // Saving under its own name asks nothing, even when takenNames lists that name.
    if (! saveMode || fileName.isEmpty() || fileName == ownFileName || ! takenNames.contains (fileName))
        return {};
    return fileName;
}

juce::String replaceQuestion (const juce::String& typedName)
{
    return "Replace \"" + typedName + "\"?";
}
} // namespace SaveConfirmation
