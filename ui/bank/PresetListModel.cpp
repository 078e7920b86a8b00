/*
 * Answers row count, painting and clicks from whichever page `myPresetsShown` names at the moment
 * of the call, so after that flag changes, the list coming into view needs its content updated.
 */
#include "ui/bank/PresetListModel.h"
#include "ui/bank/PresetBrowserPanel.h"

int PresetListModel::getNumRows()
{
    if (panel.myPresetsShown)
        return panel.myPresetsPage.rowCount();
    return (int) panel.sf2Page.getRowTable().size();
}

void PresetListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    if (panel.myPresetsShown)
        panel.myPresetsPage.paintRow (g, row, width, height);
    else
        panel.sf2Page.paintRow (g, row, width, height);
}

void PresetListModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (panel.myPresetsShown)
        panel.myPresetsPage.clickUserRow (row, e.x, panel.myPresetsPage.myList.getWidth());
    else
        panel.sf2Page.clickRow (row, e.x);
}
