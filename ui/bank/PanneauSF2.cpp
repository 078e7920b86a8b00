// The bank panel's SoundFont page: rows, chips, sorts, the selection by key, stars and heart.
#include "ui/bank/PresetBrowserPanel.h"
#include "engines/sampler/SamplerEngine.h"
#include "library/TagStore.h"
#include "ui/style/Palette.h"

namespace
{
juce::String utf8 (const char* s) { return juce::String::fromUTF8 (s); }
// Width in pixels of the strip at a row's right edge where a click toggles the favourite.
constexpr int heartZone = 22;
} // namespace

// ---- SoundFont page ----

void PresetBrowserPanel::clearFilters()
{
    lastBankFile = bankPath();
    // Neither the chips nor the search box notify here, so rowTable keeps its old rows until
    // rebuildFilter runs.
    for (auto* chip : chipFlow.getChips())
        chip->setToggleState (false, juce::dontSendNotification);
    for (auto* chip : chipFlow.getChips())
        if (chip->getButtonText().equalsIgnoreCase ("All"))
        {
            chip->setToggleState (true, juce::dontSendNotification);
            break;
        }
    searchBox.setText ({}, false);
}

juce::String PresetBrowserPanel::chipOn() const
{
    for (auto* chip : chipFlow.getChips())
        if (chip->getToggleState())
            return chip->getButtonText();
    return "All";
}

// Returns false and leaves the filter as it was when no chip carries this text. Case is ignored.
bool PresetBrowserPanel::chooseChip (const juce::String& text)
{
    for (auto* chip : chipFlow.getChips())
        if (chip->getButtonText().equalsIgnoreCase (text))
        {
            chip->setToggleState (true, juce::dontSendNotification);
            rebuildFilter();
            return true;
        }
    return false;
}

void PresetBrowserPanel::rebuildFilterChips()
{
    // The lit chip's text is read before setTags replaces the tags, then looked up among the new
    // chips. If that tag is gone, "All" is lit instead.
    const auto keep = chipOn();
    juce::StringArray tags { "All", utf8 ("\xe2\x98\x85 Fav") };
    tags.addArray (TagStore::load());
    chipFlow.setTags (tags, false, SynthUI::CARD, SynthUI::INSET);
    juce::TextButton* on = nullptr;
    for (auto* chip : chipFlow.getChips())
        if (on == nullptr && chip->getButtonText().equalsIgnoreCase (keep))
            on = chip;
    if (on == nullptr)
        for (auto* chip : chipFlow.getChips())
            if (on == nullptr && chip->getButtonText().equalsIgnoreCase ("All"))
                on = chip;
    if (on != nullptr)
        on->setToggleState (true, juce::dontSendNotification);
    resized();
}

void PresetBrowserPanel::rebuildFilter()
{
    rowTable.clear();
    // rowTable maps a list row to an index in the parser's presets, after search, chip and sort.
    // Without an engine it stays empty, and so does the list.
    if (engine != nullptr)
        rowTable = BankRows::build (engine->parser.presets, metaStore, searchBox.getText(), chipOn(), sortMode);
    // The selection follows its preset, not its row number.
    selectedRow = engine != nullptr ? selection.rowIn (rowTable, engine->parser.presets, bankPath()) : -1;
    // The list must learn its new row count before a row is selected, as the selected row may lie
    // beyond the old end.
    presetList.updateContent();
    if (selectedRow >= 0)
        presetList.selectRow (selectedRow, true, true);
    else
        presetList.deselectAllRows();
    syncDetailControls();
    updateProperties();
    presetList.repaint();
    repaint();
}

void PresetBrowserPanel::openEditPopup()
{
    const int p = selectedPreset();
    if (p < 0)
        return;
    editPopup.open (engine->parser.presets[(size_t) p], metaStore, bankPath());
    editPopup.setVisible (true);
    editPopup.toFront (false);
    resized();
}

void PresetBrowserPanel::setSearchText (const juce::String& text)
{
    // The text is set without notification, so the rebuild has to be asked for explicitly.
    searchBox.setText (text, false);
    rebuildFilter();
}

void PresetBrowserPanel::nextSort()
{
    sortMode = BankRows::nextSort (sortMode);
    sortButton.setButtonText (BankRows::sortText (sortMode));
    rebuildFilter();
}

int PresetBrowserPanel::selectSf2Preset (int presetIndex)
{
    // Searches for the row that shows this preset: with rowTable 7, 2, 5, preset 5 is row 2. A
    // preset the filter hides gives -1, which clears the selection.
    selectedRow = -1;
    for (size_t r = 0; r < rowTable.size(); ++r)
        if (rowTable[r] == presetIndex)
        {
            selectedRow = (int) r;
            break;
        }
    if (selectedRow >= 0 && engine != nullptr)
    {
        selection.select (engine->parser.presets, presetIndex, bankPath());
        presetList.selectRow (selectedRow);
    }
    else
    {
        selection.clear();
        presetList.deselectAllRows();
    }
    syncDetailControls();
    updateProperties();
    repaint();
    return selectedRow;
}

void PresetBrowserPanel::syncDetailControls()
{
    // These defaults stand for no selection and for a preset without a stored record. A rating of
    // 3 lights buttons 0, 1 and 2.
    int rating = 0;
    bool favourite = false;
    if (const int p = selectedPreset(); p >= 0)
        if (const auto* meta = metaStore.find (engine->parser.presets[(size_t) p]))
        {
            rating = meta->rating;
            favourite = meta->favourite;
        }
    for (int k = 0; k < 5; ++k)
        starButtons[(size_t) k].setToggleState (k < rating, juce::dontSendNotification);
    favouriteButton.setToggleState (favourite, juce::dontSendNotification);
}

void PresetBrowserPanel::editSelected (const std::function<void (PresetMeta&)>& edit)
{
    const int p = selectedPreset();
    if (p < 0)
        return;
    // Taken by reference so that edit changes the stored record in place. The save that follows
    // writes the change out under the current bank's path.
    auto& record = metaStore.entries[PresetMetaStore::key (engine->parser.presets[(size_t) p])];
    edit (record);
    metaStore.save (bankPath());
}

void PresetBrowserPanel::rateSelected (int stars)
{
    // Choosing the current rating again resets it to 0: at 3 stars, 3 gives 0 and 5 gives 5.
    editSelected ([stars] (PresetMeta& m) { m.rating = m.rating == stars ? 0 : stars; });
    syncDetailControls();
    presetList.repaint();
    repaint();
}

void PresetBrowserPanel::toggleSelectedFavourite()
{
    editSelected ([] (PresetMeta& m) { m.favourite = ! m.favourite; });
    syncDetailControls();
    presetList.repaint();
    repaint();
}

void PresetBrowserPanel::clickRow (int row, int x)
{
    if (engine == nullptr || row < 0 || (size_t) row >= rowTable.size())
        return;
    const int index = rowTable[(size_t) row];
    // In a list 240 pixels wide the heart zone starts at x = 219. A click there neither loads the
    // preset nor moves the selection.
    if (x > presetList.getWidth() - heartZone)
    {
        // The heart zone: that row's favourite, the selection stays where it was.
        auto& record = metaStore.entries[PresetMetaStore::key (engine->parser.presets[(size_t) index])];
        record.favourite = ! record.favourite;
        metaStore.save (bankPath());
        if (row == selectedRow)
            syncDetailControls();
        // A ListBox selects the row under the mouse by itself, so the earlier selection is put
        // back, or removed if there was none.
        if (selectedRow >= 0)
            presetList.selectRow (selectedRow);
        else
            presetList.deselectAllRows();
        presetList.repaint();
        repaint();
        return;
    }
    selectedRow = row;
    // The selection is recorded before the callback runs, so a rebuildFilter that the callback
    // leads to already finds the new preset.
    selection.select (engine->parser.presets, index, bankPath());
    if (onPresetChosen)
        onPresetChosen (index);
    syncDetailControls();
    updateProperties();
    repaint();
}

void PresetBrowserPanel::audition()
{
    if (! onAuditionNote)
        return;
    stopTimer();
    previewNote = 60;
    if (engine != nullptr && ! engine->layerZones.empty())
    {
        const auto& z = engine->layerZones.front();
        // Plays the middle key of the first zone, kept within 21 to 108: a zone from 36 to 59
        // gives 36 + 23 / 2 = 47. Without zones the note stays 60.
        previewNote = juce::jlimit (21, 108, z.keyLo + (z.keyHi - z.keyLo) / 2);
    }
    onAuditionNote (previewNote, true);
    // The note sounds for 1200 ms. timerCallback releases the key kept in previewNote, so that
    // field must hold until then.
    startTimer (1200);
}

void PresetBrowserPanel::timerCallback()
{
    // A juce::Timer repeats until stopped; stopping it here makes this a single note-off.
    stopTimer();
    if (onAuditionNote)
        onAuditionNote (previewNote, false);
}

