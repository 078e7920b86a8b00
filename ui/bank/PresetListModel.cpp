#include "ui/bank/PresetListModel.h"
#include "ui/bank/BankPainting.h"
#include "ui/bank/PresetBrowserPanel.h"

int PresetListModel::getNumRows()
{
    if (panel.myPresetsShown)
        return panel.listReader.isReading() ? 0 : panel.myPresets.size();
    return (int) panel.sf2Page.getRowTable().size();
}

void PresetListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    if (panel.myPresetsShown)
    {
        if (row < 0 || row >= panel.myPresets.size())
            return;
        const auto f = panel.myPresets.file (row);
        BankPainting::paintUserRow (g, width, height, row == panel.selectedUser, f, panel.myPresets.meta (f));
        return;
    }
    panel.sf2Page.paintRow (g, row, width, height);
}

void PresetListModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (panel.myPresetsShown)
        panel.clickUserRow (row, e.x, panel.myList.getWidth());
    else
        panel.sf2Page.clickRow (row, e.x);
}
