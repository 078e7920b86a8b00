// The bank panel's My presets page: the rated filter, the row zones and the hero card's knobs.
#include "ui/bank/PresetBrowserPanel.h"
#include "core/modulation/MacroManager.h"

// ---- My presets page ----

void PresetBrowserPanel::setRatedOnly (bool rated)
{
    ratedOnly = rated;
    ratedButton.setToggleState (rated, juce::dontSendNotification);
    refreshMyPresets();
}

void PresetBrowserPanel::clickUserRow (int row, int x, int w)
{
    if (row < 0 || row >= myPresets.size())
        return;
    const auto file = myPresets.file (row);
    if (x >= w - 88 && x < w)
    {
        auto record = myPresets.meta (file);
        if (x < w - 24)
        {
            const int r = juce::jlimit (0, 4, (int) ((float) (x - (w - 88)) / 12.8f)) + 1;
            record.stars = record.stars == r ? 0 : r;
        }
        else
            record.fav = ! record.fav;
        myPresets.write (file, record);
        if (row == selectedUser)
            syncMyDetail (row, detailOpen);
        myList.repaint();
        repaint();
        return;
    }
    syncMyDetail (row, false);
    myList.repaint();
    if (onUserPresetChosen)
        onUserPresetChosen (file);
}

void PresetBrowserPanel::syncMacros()
{
    if (! heroShown() || ! isShowing())
        return;
    auto& macros = MacroManager::get();
    for (int k = 0; k < 4; ++k)
    {
        auto& knob = macroKnobs[(size_t) k];
        if (! knob.isMouseButtonDown())
            knob.setValue (macros.getValue (k), juce::dontSendNotification);
        macroLabels[(size_t) k].setText (macros.getName (k), juce::dontSendNotification);
    }
}

