/*
 * Turns a batch action's name into the matching call on the preset bar, then adds one line with
 * the bar's state after that call; a name it does not know returns false, with no line added and
 * the error text left as it was.
 */
#include "ui/presetbar/PresetBarActions.h"
#include "ui/presetbar/PresetBar.h"

namespace PresetBarActions
{
const juce::StringArray& names()
{
    static const juce::StringArray n { "bar-step", "bar-compare", "bar-snapshot" };
    return n;
}

bool run (PresetBar& bar, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur)
{
    if (name == "bar-step")
    {
        // The empty text needs its own test because containsOnly accepts it. "-2" steps back two
        // presets, while "two" is refused.
        if (! arg.trim().containsOnly ("-+0123456789") || arg.trim().isEmpty())
        {
            erreur = "bar-step:N";
            return false;
        }
        bar.navigateBy (arg.trim().getIntValue());
    }
    else if (name == "bar-compare")
        bar.toggleCompare();
    else if (name == "bar-snapshot")
        bar.getHistory().tic();
    else
        return false;
    auto& h = bar.getHistory();
    out.add ("bar: " + (bar.getCurrentName().isEmpty() ? juce::String ("(none)") : bar.getCurrentName()) + " index "
             + juce::String (bar.getCurrentIndex()) + " of " + juce::String (bar.getPresets().size()) + ", history "
             + juce::String (h.getPosition()) + "/" + juce::String (h.getSize()) + (bar.isComparing() ? ", comparing" : ""));
    return true;
}
} // namespace PresetBarActions
