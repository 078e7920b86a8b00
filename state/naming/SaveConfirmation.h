#pragma once
#include "library/PluginPresetMeta.h"

/** The rules the save dialog applies when the user confirms: what the stored record gets, and
    when saving would replace another preset. Pure functions. Thread: any. */
namespace SaveConfirmation
{
/** The stored artwork framing: empty without a readable picture or at the default framing
    (0.5, 0.27, 0.5 to within 0.001), else "x,y,zoom" with three decimals each. */
juce::String framingText (bool pictureValid, double x, double y, double zoom);

/** The name to ask "Replace "X"?" about before saving, or "" when saving replaces nothing else:
    only in save mode, when the file name to be written is one of `takenNames` and is not the
    preset's own (`ownFileName`, the file name first offered). */
juce::String nameToReplace (bool saveMode, const juce::String& fileName, const juce::String& ownFileName,
                            const juce::StringArray& takenNames);

/** The prompt's question for `typedName`. */
juce::String replaceQuestion (const juce::String& typedName);
} // namespace SaveConfirmation
