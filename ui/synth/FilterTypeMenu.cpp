/*
 * Builds the filter-type popup and its button's text from the FiltresSynth type table, so both
 * show the same names.
 */
#include "ui/synth/FilterTypeMenu.h"
#include "engines/synth/FiltresSynth.h"

juce::PopupMenu filterTypeMenu (int filterType)
{
    const int current = FiltresSynth::type (filterType).id;
    juce::PopupMenu menu;
    menu.addSectionHeader ("FILTER TYPES");
    for (const char* category : { "Classic", "Analog", "LoFi" })
    {
        juce::PopupMenu sub;
        bool holdsCurrent = false;
        for (const auto& t : FiltresSynth::types())
            if (juce::String (t.category) == category)
            {
                // The id is shifted by one because PopupMenu reserves 0 for a menu dismissed
                // without a choice.
                sub.addItem (t.id + 1, t.name, true, t.id == current);
                holdsCurrent = holdsCurrent || t.id == current;
            }
        menu.addSubMenu (category, sub, true, nullptr, holdsCurrent);
    }
    return menu;
}

juce::String filterTypeButtonText (int filterType)
{
    // The arrow is UTF-8, which juce::String must be told; its plain char constructor expects
    // ASCII.
    return juce::String (FiltresSynth::type (filterType).name) + juce::String (juce::CharPointer_UTF8 ("  \xe2\x96\xbe"));
}
