#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class NavigateurPresets;

/** The batch run's actions on a sound explorer (the frame hands in the one shown: the full-size
    one while it is open, else the side panel's), each run as its control would:
      explorer-search:TEXT (typed in the search field), explorer-tab:all|fav|packs (a header tab),
      explorer-sort:KEY (a sort of the title menu: az, za, type, designer, recent),
      explorer-open:NAME (a double click on the row of that name), explorer-fav:NAME (its star).
    Each prints "explorer: N sounds: NAME, ..." with the visible rows afterwards. Thread: message. */
namespace ExplorerActions
{
const juce::StringArray& names();

/** Runs one action on the explorer shown (null: none); false with an error text for bad
    arguments, true with an error text when the action was tried and failed. */
bool run (NavigateurPresets* shown, const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& erreur);
} // namespace ExplorerActions
