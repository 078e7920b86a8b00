/*
 * Lists a bank's presets and edits their ratings, favourites and details. `rebuildFilter` turns
 * the engine's presets, the metadata, the search text, the chosen chip and the sort mode into
 * `rowTable`, whose entries are preset indexes; painting and clicks go through that table.
 * `selection` remembers the chosen preset, while `selectedRow` is only its place in the current
 * table. Edits change `metaStore` and are saved at once to `bankPath()`, so the store must hold
 * that bank's data whenever an edit runs. `build` hooks up the controls that the later calls fill.
 */
#include "ui/bank/SoundFontPage.h"
#include "engines/sampler/SamplerEngine.h"
#include "library/TagStore.h"
#include "ui/bank/BankPainting.h"
#include "ui/style/Palette.h"
#include "ui/kit/Utf8.h"

namespace
{
constexpr int sf2RowHeight = 42, heartZone = 22;
} // namespace

SoundFontPage::SoundFontPage (juce::Component& p, Host h) : panel (p), host (std::move (h)) {}

SoundFontPage::~SoundFontPage()
{
    stopTimer();
    // The list does not own its model, so it is detached here and the list's own teardown has no
    // rows to ask for.
    presetList.setModel (nullptr);
}

// The controls belong to the page but become children of `panel`, so their bounds are in the
// panel's coordinates. `rows` is kept by pointer and has to live as long as the list uses it.
void SoundFontPage::build (juce::ListBoxModel& rows)
{
    searchBox.setName ("searchBox");
    searchBox.setFont (juce::Font (12.0f));
    searchBox.setIndents (22, 4);
    searchBox.onTextChange = [this] { rebuildFilter(); };
    panel.addAndMakeVisible (searchBox);

    clearSearchButton.setName ("clearSearchButton");
    clearSearchButton.onClick = [this] { setSearchText ({}); };
    panel.addAndMakeVisible (clearSearchButton);

    sortButton.setName ("sortButton");
    sortButton.onClick = [this] { nextSort(); };
    panel.addAndMakeVisible (sortButton);

    chipFlow.setName ("chipFlow");
    chipFlow.onChange = [this] { rebuildFilter(); };
    chipViewport.setName ("chipViewport");
    chipViewport.setViewedComponent (&chipFlow, false);
    chipViewport.setScrollBarsShown (true, false);
    panel.addAndMakeVisible (chipViewport);

    presetList.setModel (&rows);
    presetList.setRowHeight (sf2RowHeight);
    presetList.setOutlineThickness (0);
    panel.addAndMakeVisible (presetList);

    previewButton.setName ("previewButton");
    previewButton.setButtonText (utf8 ("\xe2\x96\xb6 PREVIEW"));
    previewButton.onClick = [this] { audition(); };
    panel.addAndMakeVisible (previewButton);

    editInfoButton.setName ("editInfoButton");
    editInfoButton.onClick = [this] { openEditPopup(); };
    panel.addAndMakeVisible (editInfoButton);

    for (int n = 0; n < 5; ++n)
    {
        auto& star = starButtons[(size_t) n];
        star.setName ("star" + juce::String (n + 1));
        star.setButtonText (utf8 ("\xe2\x98\x85"));
        star.onClick = [this, n] { rateSelected (n + 1); };
        panel.addAndMakeVisible (star);
    }
    favouriteButton.setName ("favouriteButton");
    favouriteButton.setButtonText (utf8 ("\xe2\x99\xa5"));
    favouriteButton.setClickingTogglesState (true);
    favouriteButton.onClick = [this] { toggleSelectedFavourite(); };
    panel.addAndMakeVisible (favouriteButton);
}

void SoundFontPage::buildEditPopup()
{
    // The order matters: the store is read again first, since the detail controls are filled from
    // it, and the chips are rebuilt because the save may have taught new tags.
    editPopup.onSaved = [this]
    {
        // The record went to the bank the form was opened on; this list shows it when it is that bank.
        if (editPopup.getBankFile().equalsIgnoreCase (bankPath()))
            metaStore.load (bankPath());
        rebuildFilterChips();
        syncDetailControls();
        editPopup.setVisible (false);
        changed();
        presetList.repaint();
        panel.repaint();
    };
    editPopup.onCancel = [this] { editPopup.setVisible (false); };
    // Added hidden; `openEditPopup` shows it.
    panel.addChildComponent (editPopup);
}

void SoundFontPage::applyColours()
{
    const auto none = juce::Colours::transparentBlack;
    // The hint's colour is kept apart from the box's colours, and typed text keeps the colour it
    // was typed in: both are set again.
    searchBox.setTextToShowWhenEmpty (utf8 ("Search presets\xe2\x80\xa6"), SynthUI::TEXT_LO);
    searchBox.setColour (juce::TextEditor::backgroundColourId, SynthUI::CARD);
    searchBox.setColour (juce::TextEditor::outlineColourId, SynthUI::BORDER);
    searchBox.applyColourToAllText (SynthUI::TEXT_MID);
    BankPainting::setButtonColours (clearSearchButton, none, none, SynthUI::TEXT_LO, SynthUI::TEXT_LO);
    BankPainting::setButtonColours (sortButton, SynthUI::CARD, SynthUI::CARD, SynthUI::TEXT_LO, SynthUI::TEXT_LO);
    chipFlow.setColours (SynthUI::CARD, SynthUI::INSET);
    presetList.setColour (juce::ListBox::backgroundColourId, SynthUI::CARD);
    presetList.setColour (juce::ListBox::outlineColourId, SynthUI::BORDER);
    BankPainting::setButtonColours (previewButton, juce::Colour (0xff0a1a10), juce::Colour (0xff0a1a10), juce::Colour (0xff44aa66), juce::Colour (0xff44aa66));
    BankPainting::setButtonColours (editInfoButton, SynthUI::CARD, SynthUI::CARD, SynthUI::TEXT_MID, SynthUI::TEXT_MID);
    for (auto& star : starButtons)
        BankPainting::setButtonColours (star, none, none, SynthUI::TEXT_LO, SynthUI::ACCENT);
    BankPainting::setButtonColours (favouriteButton, none, none, SynthUI::TEXT_LO, juce::Colour (0xffcc3344));
}

void SoundFontPage::setVisible (bool visible)
{
    for (juce::Component* c : std::initializer_list<juce::Component*> { &searchBox, &clearSearchButton, &sortButton, &chipViewport,
                                                                        &presetList, &previewButton, &favouriteButton, &editInfoButton })
        c->setVisible (visible);
    for (auto& star : starButtons)
        star.setVisible (visible);
}

// Stacks the search row, the chips, the list and the detail strip. Each part takes no more height
// than remains, and the list gets what is left between the chips and the strip.
void SoundFontPage::layout (juce::Rectangle<int> r)
{
    const int x0 = r.getX(), y0 = r.getY();
    const auto s = r.removeFromTop (juce::jmin (r.getHeight(), 30));
    const int iw = r.getWidth() - 4;
    const int k = juce::jmin (iw, 42);
    // The search row is filled from the right. For a width of 220, `iw` is 216: the sort button
    // spans 177 to 217, the clear button 155 to 175 and the search box 2 to 154.
    sortButton.setBounds (x0 + iw + 3 - k, y0 + 4, k - 2, s.getHeight() - 8);
    const int c = juce::jmin (iw - k, 22);
    clearSearchButton.setBounds (x0 + iw - k + 3 - c, y0 + 6, c - 2, s.getHeight() - 12);
    searchBox.setBounds (x0 + 2, y0 + 5, iw - k - c, s.getHeight() - 10);

    chipViewport.setBounds (r.removeFromTop (juce::jmin (r.getHeight(), 54)));
    // Eight units are kept free beside the chips for the vertical scroll bar. The flow is at least
    // as high as its viewport and scrolls only when its rows need more than that.
    const int flowWidth = juce::jmax (0, chipViewport.getWidth() - 8);
    const int flowHeight = chipFlow.layout (flowWidth);
    chipFlow.setSize (flowWidth, juce::jmax (chipViewport.getHeight(), flowHeight));
    r.removeFromTop (juce::jmin (r.getHeight(), 2));

    const auto strip = r.removeFromBottom (juce::jmin (r.getHeight(), detailStrip));
    presetList.setBounds (r);

    const int sw = r.getWidth() - 8;
    const int b = juce::jmin (strip.getHeight(), 26);
    const int by = strip.getBottom() - b;
    previewButton.setBounds (x0 + 5, by + 2, juce::jmin (sw, 92) - 2, b - 4);
    const int editGap = juce::jmin (juce::jmax (0, sw - 92), 4);
    int rest = sw - 92 - editGap;
    // A remainder of 2 gives the edit button width 0 after the 2 units taken off below, so a
    // narrow panel hides it instead of giving it a negative width.
    if (rest < 3)
        rest = 2;
    editInfoButton.setBounds (x0 + 5 + 92 + editGap, by + 2, juce::jmin (rest, 80) - 2, b - 4);
    const int q = juce::jmin (strip.getHeight() - b, 28);
    const int sy = strip.getBottom() - b - q + 4;
    const int h = juce::jmin (sw, 28);
    favouriteButton.setBounds (x0 + 4 + sw - h + 2, sy, h - 4, q - 8);
    // The stars share what the heart leaves, at most 26 units each. With a panel width of 220,
    // `sw` is 212, a fifth of the remaining 184 is 36, and the cell is therefore 26.
    const int cell = juce::jmin (juce::jmax (0, sw - h) / 5, 26);
    for (int n = 0; n < 5; ++n)
        starButtons[(size_t) n].setBounds (x0 + 4 + n * cell + 1, sy + 1, cell - 2, q - 10);
}

void SoundFontPage::paintDetail (juce::Graphics& g, juce::Rectangle<int> bounds) const
{
    const int p = selectedPreset();
    // `engine` can be used here without a check of its own, because `selectedPreset` gives 0 or
    // more only when an engine is set.
    const auto* preset = p >= 0 && selectedRow >= 0 ? &engine->parser.presets[(size_t) p] : nullptr;
    BankPainting::paintSf2Detail (g, bounds, detailStrip, preset, preset != nullptr ? metaStore.find (*preset) : nullptr);
}

void SoundFontPage::listRows (juce::StringArray& rows, juce::String& selected) const
{
    if (engine == nullptr)
        return;
    // As paintRow: a row left from a bank the layer no longer holds names nothing.
    for (const int i : rowTable)
        if (i >= 0 && (size_t) i < engine->parser.presets.size())
            rows.add (BankRows::shownName (engine->parser.presets[(size_t) i], metaStore.find (engine->parser.presets[(size_t) i])));
    // `selectedRow` indexes `rows` directly, so the caller has to pass the array in empty. An
    // index past its end yields an empty string.
    if (selectedRow >= 0)
        selected = rows[selectedRow];
}

void SoundFontPage::paintRow (juce::Graphics& g, int row, int width, int height) const
{
    if (engine == nullptr || row < 0 || (size_t) row >= rowTable.size())
        return;
    const int i = rowTable[(size_t) row];
    if (i < 0 || (size_t) i >= engine->parser.presets.size())
        return;
    const auto& preset = engine->parser.presets[(size_t) i];
    // Two different marks: the row number is compared with the selection, the preset index with
    // the engine's loaded preset. One row can be selected while another shows as loaded.
    BankPainting::paintSf2Row (g, row, width, height, row == selectedRow, i == engine->preset, preset, metaStore.find (preset));
}

void SoundFontPage::changed()
{
    if (host.changed)
        host.changed();
}

juce::String SoundFontPage::bankPath() const
{
    return engine != nullptr ? engine->sf2 : juce::String();
}

// Returns a preset index, not a row number, or -1 when there is nothing to act on. The edits, the
// popup and the detail strip all take their preset from here.
int SoundFontPage::selectedPreset() const
{
    // A selected preset that a filter hides is kept for when it shows again, but acted on by nothing.
    if (engine == nullptr || selectedRow < 0)
        return -1;
    return selection.presetIn (engine->parser.presets, bankPath());
}

// ---- Engine binding ----

void SoundFontPage::start (SamplerEngine* layer)
{
    // Chips come before the first `rebuildFilter`, which reads the chosen one. On a first run no
    // chip exists yet, `chipOn` answers "All", and that chip is switched on.
    rebuildFilterChips();
    engine = layer;
    if (engine != nullptr)
    {
        metaStore.load (bankPath());
        rebuildFilter();
    }
}

// Filters survive a change of layer when the new one holds the same bank, and are cleared when the
// path differs, letter case ignored. With no layer the rows go empty but the filters stay, so
// returning to the same bank finds them as they were.
void SoundFontPage::setEngine (SamplerEngine* layer)
{
    engine = layer;
    metaStore.load (bankPath());
    if (engine != nullptr && ! bankPath().equalsIgnoreCase (lastBankFile))
        clearFilters();
    rebuildFilter();
}

void SoundFontPage::refresh()
{
    if (engine != nullptr)
        metaStore.load (bankPath());
    // Before the clearing below, because `clearFilters` switches the chips that exist at that
    // moment.
    rebuildFilterChips();
    if (engine != nullptr && ! bankPath().equalsIgnoreCase (lastBankFile))
        clearFilters();
    rebuildFilter();
}

void SoundFontPage::reload()
{
    if (engine == nullptr)
        return;
    // Only the metadata and the rows are renewed; search text, chips and sort mode stay.
    metaStore.load (bankPath());
    rebuildFilter();
}
// ---- SoundFont page ----

void SoundFontPage::clearFilters()
{
    // Notes which bank the filters now belong to; `setEngine` and `refresh` compare against it.
    // Nothing here sends a notification, so the rows keep their old filter until `rebuildFilter`
    // runs. The sort mode is not touched.
    lastBankFile = bankPath();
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

juce::String SoundFontPage::chipOn() const
{
    for (auto* chip : chipFlow.getChips())
        if (chip->getToggleState())
            return chip->getButtonText();
    return "All";
}

// Returns false and changes nothing when no chip has that text. The chip is switched without
// notification, so the rows are rebuilt by a direct call.
bool SoundFontPage::chooseChip (const juce::String& text)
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

void SoundFontPage::rebuildFilterChips()
{
    // Read before `setTags` replaces the chips. The choice is carried over by its text: if "Warm"
    // was on and is no longer among the tags, the search below finds nothing and "All" is switched
    // on instead.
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
    // The new chips may need a different number of rows, so the panel lays everything out again.
    panel.resized();
}

// Every change of bank, search, chip or sort order ends here. Suppose preset 9 is selected and the
// table goes from 5, 2, 9 to just 9: `selectedRow` moves from 2 to 0. If the filter hides preset
// 9, `selectedRow` becomes -1 while `selection` still remembers it for a later rebuild.
void SoundFontPage::rebuildFilter()
{
    rowTable.clear();
    if (engine != nullptr)
        rowTable = BankRows::build (engine->parser.presets, metaStore, searchBox.getText(), chipOn(), sortMode);
    // The selection follows its preset, not its row number.
    selectedRow = engine != nullptr ? selection.rowIn (rowTable, engine->parser.presets, bankPath()) : -1;
    // The list must learn its new row count first, since it ignores a request to select a row
    // beyond the count it knows.
    presetList.updateContent();
    if (selectedRow >= 0)
        presetList.selectRow (selectedRow, true, true);
    else
        presetList.deselectAllRows();
    syncDetailControls();
    changed();
    presetList.repaint();
    panel.repaint();
}

void SoundFontPage::openEditPopup()
{
    const int p = selectedPreset();
    if (p < 0)
        return;
    // The popup keeps the key and path it gets here, so a later change of selection does not
    // redirect its save.
    editPopup.open (engine->parser.presets[(size_t) p], metaStore, bankPath());
    editPopup.setVisible (true);
    editPopup.toFront (false);
    panel.resized();
}

// The text is set without a change message, so `onTextChange` stays silent and the rows are
// rebuilt here.
void SoundFontPage::setSearchText (const juce::String& text)
{
    searchBox.setText (text, false);
    rebuildFilter();
}

void SoundFontPage::nextSort()
{
    sortMode = BankRows::nextSort (sortMode);
    sortButton.setButtonText (BankRows::sortText (sortMode));
    rebuildFilter();
}

// Takes a preset index and returns its row, or -1 when the current filter does not show it: with
// rows 4, 7, 1, preset 7 gives 1. An index that is not shown clears the remembered selection,
// unlike a filter that merely hides the selected preset. `host.presetChosen` is not called, so
// following a preset chosen elsewhere does not announce it again.
int SoundFontPage::selectSf2Preset (int presetIndex)
{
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
    changed();
    panel.repaint();
    return selectedRow;
}

// No selection or no record shows as no stars and no favourite. The states are set without
// notification, since the buttons' click handlers would write to the record again.
void SoundFontPage::syncDetailControls()
{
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

void SoundFontPage::editSelected (const std::function<void (PresetMeta&)>& edit)
{
    const int p = selectedPreset();
    if (p < 0)
        return;
    // A preset without a record gets a new one here, so the first rating or favourite is what
    // creates it.
    auto& record = metaStore.entries[PresetMetaStore::key (engine->parser.presets[(size_t) p])];
    edit (record);
    metaStore.save (bankPath());
}

void SoundFontPage::rateSelected (int stars)
{
    // Clicking the star that equals the current rating clears it: at 3, a click on star 3 gives 0
    // and a click on star 4 gives 4.
    editSelected ([stars] (PresetMeta& m) { m.rating = m.rating == stars ? 0 : stars; });
    syncDetailControls();
    presetList.repaint();
    panel.repaint();
}

// The record is flipped, not copied from the button, which has already toggled itself on the
// click. The sync then sets the button from the record, and turns it off again when no preset was
// selected.
void SoundFontPage::toggleSelectedFavourite()
{
    editSelected ([] (PresetMeta& m) { m.favourite = ! m.favourite; });
    syncDetailControls();
    presetList.repaint();
    panel.repaint();
}

void SoundFontPage::clickRow (int row, int x)
{
    if (engine == nullptr || row < 0 || (size_t) row >= rowTable.size())
        return;
    const int index = rowTable[(size_t) row];
    // In a list 200 wide, x = 178 still selects the row and 179 is the first position that counts
    // as the heart.
    if (x > presetList.getWidth() - heartZone)
    {
        // The heart zone: that row's favourite, the selection stays where it was.
        auto& record = metaStore.entries[PresetMetaStore::key (engine->parser.presets[(size_t) index])];
        record.favourite = ! record.favourite;
        metaStore.save (bankPath());
        if (row == selectedRow)
            syncDetailControls();
        // The list box has already highlighted the clicked row by itself, so its highlight is put
        // back to the page's selection.
        if (selectedRow >= 0)
            presetList.selectRow (selectedRow);
        else
            presetList.deselectAllRows();
        presetList.repaint();
        panel.repaint();
        return;
    }
    selectedRow = row;
    // Stored before the owner is called: if loading the preset leads back into `rebuildFilter`,
    // the row is found again from `selection`.
    selection.select (engine->parser.presets, index, bankPath());
    if (host.presetChosen)
        host.presetChosen (index);
    syncDetailControls();
    changed();
    panel.repaint();
}

void SoundFontPage::audition()
{
    if (! host.auditionNote)
        return;
    stopTimer();
    previewNote = 60;
    if (engine != nullptr && ! engine->layerZones.empty())
    {
        const auto& z = engine->layerZones.front();
        // The middle key of the first zone, held within 21 to 108: keys 36 to 60 give 48, while 0
        // to 10 give 5, which is raised to 21. Without zones the note stays 60.
        previewNote = juce::jlimit (21, 108, z.keyLo + (z.keyHi - z.keyLo) / 2);
    }
    host.auditionNote (previewNote, true);
    startTimer (1200);
}

void SoundFontPage::timerCallback()
{
    // A JUCE timer repeats until stopped, so it is stopped here to send a single note off.
    stopTimer();
    if (host.auditionNote)
        host.auditionNote (previewNote, false);
}

