/*
 * Checks a batch action's name and number, then forwards it to the matching editor call. Both
 * checks come before the dispatch, so its last branch can only mean "sf2-preset".
 */
#include "ui/editor/LayerBarActions.h"
#include "ui/editor/PluginEditor.h"

namespace LayerBarActions
{
const juce::StringArray& names()
{
    static const juce::StringArray n { "edit-layer", "edit-synth-layer", "sf2-preset" };
    return n;
}

bool run (OndavellEditor& editor, const juce::String& name, const juce::String& arg, juce::String& error)
{
    const auto t = arg.trim();
    if (! names().contains (name))
    {
        error = "unknown action \"" + name + "\"";
        return false;
    }
    // A minus sign is accepted only in front: "-3" passes, "3-" does not.
    if (t.isEmpty() || ! t.containsOnly ("-0123456789") || t.lastIndexOfChar ('-') > 0)
    {
        error = name + ": \"" + arg + "\" is not a number";
        return false;
    }
    const int n = t.getIntValue();
    // Layers are typed from 1 and indexed from 0, so "2" selects index 1; the preset index below
    // goes through unchanged.
    if (name == "edit-layer")
        editor.switchEditLayer (n - 1);
    else if (name == "edit-synth-layer")
        editor.switchEditSynthLayer (n - 1);
    else
        editor.onSf2PresetChosen (n);
    return true;
}
} // namespace LayerBarActions
