#include "ui/bank/PresetListModel.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/bank/BankPainting.h"
#include "ui/bank/PresetBrowserPanel.h"

int PresetListModel::getNumRows()
{
    if (panel.myPresetsShown)
        return panel.listReader.isReading() ? 0 : panel.myPresets.size();
    return (int) panel.rowTable.size();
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
    if (panel.engine == nullptr || row < 0 || (size_t) row >= panel.rowTable.size())
        return;
    const int i = panel.rowTable[(size_t) row];
    if (i < 0 || (size_t) i >= panel.engine->parser.presets.size())
        return;
    const auto& preset = panel.engine->parser.presets[(size_t) i];
    BankPainting::paintSf2Row (g, row, width, height, row == panel.selectedRow, i == panel.engine->preset, preset, panel.metaStore.find (preset));
}

void PresetListModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (panel.myPresetsShown)
        panel.clickUserRow (row, e.x, panel.myList.getWidth());
    else
        panel.clickRow (row, e.x);
}
