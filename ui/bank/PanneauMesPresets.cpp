// The bank panel's My presets page: the rated filter, the row zones.
#include "ui/bank/PresetBrowserPanel.h"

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
    // The last 88 pixels hold five stars of 12.8 each, then a 24 pixel heart. With w = 300, x =
    // 240 gives 28 / 12.8 = 2.19, so 3 stars.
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
        // A click in these zones does not move the selection. The form is synced only for the
        // selected row, and stays open if it was.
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
