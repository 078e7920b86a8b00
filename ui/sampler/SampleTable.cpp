/*
 * Lists the engine's layer zones as table rows and lets the user swap the sample behind one for a
 * file. JUCE asks the table model for rows and cells; these read the engine directly, and
 * unselected rows are replayed from kept pictures while their content stays the same. A
 * replacement runs as beginReplace, some previewReplace calls and one finishReplace, which share
 * `running`, the holder of the row, the sample index and the backup. In the chooser flow, the
 * preview pane drives the middle step and the chooser's result the last. The callbacks that may
 * arrive late hold a weak reference to the table.
 */
#include "ui/sampler/SampleTable.h"
#include "engines/sampler/ZoneRoot.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/Palette.h"

namespace
{
// Semicolon-separated without dots or wildcards, a form File::hasFileExtension accepts. The
// chooser's filter in replace() spells out the same six types, so a type added here has to be
// added there as well.
const char* const audioExtensions = "wav;aif;aiff;flac;ogg;mp3";
}

/** The chooser's preview pane: highlighting an audio file puts it into the zone. */
class SampleTable::ReplacePreview : public juce::FilePreviewComponent
{
public:
    ReplacePreview()
    {
        titleLabel.setFont (juce::Font (12.0f, juce::Font::bold));
        titleLabel.setColour (juce::Label::textColourId, SynthUI::ACCENT);
        fileLabel.setFont (juce::Font (12.0f));
        fileLabel.setJustificationType (juce::Justification::topLeft);
        hintLabel.setFont (juce::Font (11.0f));
        hintLabel.setJustificationType (juce::Justification::topLeft);
        hintLabel.setColour (juce::Label::textColourId, juce::Colour (0xff808080));
        // previewReplace reads this toggle at each highlighted file. Switching it off silences the
        // audition only; the file still goes into the sample.
        playOnSelect.setToggleState (true, juce::dontSendNotification);
        for (auto* c : std::initializer_list<juce::Component*> { &titleLabel, &fileLabel, &playOnSelect, &hintLabel })
            addAndMakeVisible (c);
        // The chooser keeps the pane at the size it is given; a zero size trips its assertion.
        setSize (240, 120);
    }

    void resized() override
    {
        // Each slice is capped by the height that is left, so a small pane yields empty labels,
        // not negative heights. At 240 by 120 the inner height is 104; the three rows and the gap
        // take 82, leaving 22 for the hint.
        auto r = getLocalBounds().reduced (8);
        titleLabel.setBounds (r.removeFromTop (juce::jmin (18, r.getHeight())));
        fileLabel.setBounds (r.removeFromTop (juce::jmin (34, r.getHeight())));
        playOnSelect.setBounds (r.removeFromTop (juce::jmin (24, r.getHeight())));
        r.removeFromTop (juce::jmin (6, r.getHeight()));
        hintLabel.setBounds (r);
    }

    void selectedFileChanged (const juce::File& f) override
    {
        // A folder or an empty selection clears the name and calls nothing, so the last previewed
        // file stays in the zone.
        const bool file = f.existsAsFile();
        fileLabel.setText (file ? f.getFileName() : juce::String(), juce::dontSendNotification);
        if (file && onFileSelected)
            onFileSelected (f);
    }

    std::function<void (const juce::File&)> onFileSelected;
    juce::Label titleLabel { {}, "REPLACE SAMPLE" }, fileLabel;
    juce::Label hintLabel { {}, "Select a file: the zone plays it right away. Play your keyboard to try it. Open keeps it, "
                                "Cancel puts the old sound back." };
    juce::ToggleButton playOnSelect { "Play on select" };
};

SampleTable::SampleTable()
{
    table.setModel (this);
    table.setName ("table");
    table.setHeaderHeight (22);
    table.setRowHeight (22);
    table.setOutlineThickness (1);
    const std::pair<const char*, int> columns[] = { { "#", 24 }, { "Sample", 96 }, { "Root", 40 }, { "Keys", 58 },
                                                    { "Vel", 46 }, { "Loop", 34 }, { "Solo", 34 } };
    // Ids follow the order of the list, from 1 for "#" to 7 for "Solo". cellText, paintCellContent
    // and cellClicked test these numbers, so moving or inserting a column means changing them too.
    int id = 1;
    for (auto [name, width] : columns)
        table.getHeader().addColumn (name, id++, width, 20, 400, juce::TableHeaderComponent::notSortable);
    // The columns share the table's width: no sideways scroll bar over the last row.
    table.getHeader().setStretchToFitActive (true);
    table.getViewport()->setScrollBarsShown (true, false);
    addAndMakeVisible (table);
    // The colours have to be set once here, as the callback otherwise comes only when the look
    // changes.
    lookAndFeelChanged();
}

void SampleTable::lookAndFeelChanged()
{
    // setColour stores a copy of the colour in the component, so a new style reaches the list and
    // its header only when these calls run again.
    table.setColour (juce::ListBox::backgroundColourId, SynthUI::INSET);
    table.setColour (juce::ListBox::outlineColourId, SynthUI::BORDER);
    auto& header = table.getHeader();
    header.setColour (juce::TableHeaderComponent::backgroundColourId, SynthUI::CARD);
    header.setColour (juce::TableHeaderComponent::textColourId, SynthUI::TEXT_MID);
    header.setColour (juce::TableHeaderComponent::outlineColourId, SynthUI::BORDER);
    header.setColour (juce::TableHeaderComponent::highlightColourId, SynthUI::ACCENT_DIM);
}

SampleTable::~SampleTable()
{
    preview.reset();
    chooser.reset();
}

void SampleTable::resized()
{
    table.setBounds (getLocalBounds());
}

int SampleTable::getNumRows()
{
    return engine == nullptr ? 0 : (int) engine->layerZones.size();
}

const LoadedSample* SampleTable::sampleOf (int row) const
{
    if (engine == nullptr || row < 0 || (size_t) row >= engine->layerZones.size())
        return nullptr;
    // A zone may point at no sample. The entry must also carry its own position as its index; one
    // that doesn't counts as missing, and callers then show a fallback or refuse the replacement.
    const int i = engine->layerZones[(size_t) row].sampleIndex;
    if (i < 0 || (size_t) i >= engine->layerSamples.size() || engine->layerSamples[(size_t) i].index != i)
        return nullptr;
    return &engine->layerSamples[(size_t) i];
}

// Needs a valid row and a non-null engine: it checks neither, so its callers do. Column 7 has no
// text, since it is painted as a button.
juce::String SampleTable::cellText (int row, int column) const
{
    const auto& z = engine->layerZones[(size_t) row];
    const auto* s = sampleOf (row);
    switch (column)
    {
        case 1: return juce::String (row + 1);
        // The name is decoded as UTF-8 because a juce::String built from a plain char pointer
        // expects ASCII. Without a sample, a zone with index 5 reads "Smp 5".
        case 2: return s != nullptr ? juce::String::fromUTF8 (s->name.c_str()) : "Smp " + juce::String (z.sampleIndex);
        // With no sample to ask, -1 is passed in place of its root key.
        case 3: return SampleMapping::noteName (ZoneRoot::of (z, s != nullptr ? s->rootKey : -1));
        case 4: return SampleMapping::noteName (z.keyLo) + "-" + SampleMapping::noteName (z.keyHi);
        case 5: return juce::String (z.velLo) + "-" + juce::String (z.velHi);
        case 6: return s != nullptr && s->hasLoop ? "on" : "-";
        default: return {};
    }
}

juce::StringArray SampleTable::rowTexts() const
{
    juce::StringArray rows;
    if (engine != nullptr)
        for (int r = 0; r < (int) engine->layerZones.size(); ++r)
            rows.add (juce::StringArray { cellText (r, 1), cellText (r, 2), cellText (r, 3), cellText (r, 4), cellText (r, 5) }
                          .joinIntoString (", "));
    return rows;
}

void SampleTable::paintRowBackground (juce::Graphics& g, int row, int width, int height, bool selected)
{
    const auto background = selected ? SynthUI::ACCENT.withAlpha ((juce::uint8) 0x38) : (row % 2 == 1 ? SynthUI::CARD : SynthUI::INSET);
    // A selected row gets only its fill here, since paintCell then draws its cells over it. Rows
    // outside the zone list get the fill alone.
    if (selected || engine == nullptr || row < 0 || (size_t) row >= engine->layerZones.size())
    {
        g.fillAll (background);
        return;
    }
    // The row starts with an opaque fill: it is drawn with its cells, as the table would draw them.
    if (rowPictures.size() <= (size_t) row)
        rowPictures.resize ((size_t) row + 1);
    // Taken after the resize, which may move the elements. Pictures belong to row numbers, not
    // zones, so when the zone list changes it is the key below that tells the old picture from the
    // new content.
    auto& kept = rowPictures[(size_t) row];
    auto& header = table.getHeader();
    const int columns = header.getNumColumns (true);
    kept.scene.begin();
    // The key has to hold whatever the picture depends on; an input left out would leave a stale
    // row on screen. The light flag stands for the style-dependent separator colour, and the solo
    // comparison for the button's state.
    kept.scene.add (width).add (height).add (background).add (SynthUI::TEXT_HI).add (DS::isLight())
        .add (engine->soloSample.load() == engine->layerZones[(size_t) row].sampleIndex);
    for (int i = 0; i < columns; ++i)
    {
        const int id = header.getColumnIdOfIndex (i, true);
        kept.scene.add (header.getColumnPosition (i)).add (id).add (cellText (row, id));
    }
    kept.picture.draw (g, { 0, 0, width, height }, kept.scene.changed(), [&] (juce::Graphics& pg)
    {
        pg.fillAll (background);
        for (int i = 0; i < columns; ++i)
        {
            // paintCellContent draws from x = 0, as in a paintCell call, so each cell is clipped
            // and the origin moved to its left edge. The saved state undoes both before the next
            // column: after a first column 24 wide, the second starts at 24 again, not at a
            // running sum.
            const auto cell = header.getColumnPosition (i).withHeight (height);
            const juce::Graphics::ScopedSaveState keep (pg);
            if (pg.reduceClipRegion (cell))
            {
                pg.setOrigin (cell.getX(), 0);
                paintCellContent (pg, row, header.getColumnIdOfIndex (i, true), cell.getWidth(), cell.getHeight(), false);
            }
        }
    });
}

void SampleTable::paintCell (juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    // An unselected row's cells are drawn with its background.
    if (selected)
        paintCellContent (g, row, column, width, height, selected);
}

void SampleTable::paintCellContent (juce::Graphics& g, int row, int column, int width, int height, bool selected)
{
    if (engine == nullptr || row < 0 || (size_t) row >= engine->layerZones.size())
        return;
    if (column == 7)
    {
        // Solo belongs to the sample, not the row, so the button lights up in all rows whose zones
        // share that sample.
        const bool solo = engine->soloSample.load() == engine->layerZones[(size_t) row].sampleIndex;
        g.setColour (juce::Colour (solo ? 0xfffbbf24 : 0xff182030));
        g.fillRoundedRectangle (4.0f, 3.0f, (float) width - 8.0f, (float) height - 6.0f, 3.0f);
        g.setColour (juce::Colour (solo ? 0xff1a1400 : 0xff8a98a8));
        g.setFont (juce::Font (10.5f, juce::Font::bold));
        g.drawText ("S", 0, 0, width, height, juce::Justification::centred);
        return;
    }
    g.setColour (selected ? SynthUI::ACCENT : SynthUI::TEXT_HI);
    g.setFont (11.0f);
    g.drawText (cellText (row, column), 4, 0, width - 6, height, juce::Justification::centredLeft, true);
    g.setColour (DS::onStyle (juce::Colour (0xff1a2030)));
    g.fillRect (width - 1, 0, 1, height);
}

void SampleTable::cellClicked (int row, int column, const juce::MouseEvent& e)
{
    if (engine == nullptr || row < 0 || (size_t) row >= engine->layerZones.size())
        return;
    // Tested before the column, so a right click on the solo button opens the menu and leaves the
    // solo state alone.
    if (e.mods.isPopupMenu())
    {
        menuZone (row);
        return;
    }
    if (column == 7)
    {
        const int s = engine->layerZones[(size_t) row].sampleIndex;
        const int old = engine->soloSample.load();
        // -1 means no solo, and one sample at most is soloed. With sample 3 soloed, a click on a
        // row using 3 gives -1, while a click on a row using 5 moves the solo to 5.
        engine->soloSample.exchange (old == s ? -1 : s);
        // The whole table is repainted because the row that loses the solo and others sharing the
        // sample change too.
        table.repaint();
    }
}

void SampleTable::selectedRowsChanged (int row)
{
    // The row is -1 when the selection is emptied. selectingFromPage lets outside code select a
    // row without having that selection reported back to it.
    if (row >= 0 && ! selectingFromPage && onRowSelected)
        onRowSelected (row);
}

void SampleTable::menuZone (int row)
{
    // Selecting first lets onRowSelected move the rest of the interface to this zone before the
    // menu appears.
    table.selectRow (row);
    juce::PopupMenu menu;
    menu.addItem (1, juce::String (juce::CharPointer_UTF8 ("Replace sample\xe2\x80\xa6")));
    MenuSeam::montrer (menu, juce::PopupMenu::Options(), [safe = juce::WeakReference<SampleTable> (this), row] (int id)
    {
        if (safe != nullptr && id == 1)
            safe->replace (row);
    });
}

bool SampleTable::beginReplace (int row)
{
    // sampleOf returns null for a null engine as well, which is what makes the engine access below
    // valid.
    const auto* s = sampleOf (row);
    if (s == nullptr)
        return false;
    // The sample is copied whole, because previews overwrite the engine's own entry. The sample
    // index is kept beside the row, since it is the sample that gets replaced, for all zones using
    // it.
    running = Replacement { row, engine->layerZones[(size_t) row].sampleIndex, *s };
    return true;
}

void SampleTable::previewReplace (const juce::File& f)
{
    // Does nothing outside a replacement or for other file types. The backup is never updated
    // here, so after previews of A and then B, Cancel returns to the sound from before A.
    if (! running || engine == nullptr || ! f.hasFileExtension (audioExtensions))
        return;
    if (! engine->replaceSample (running->sample, f))
        return;
    table.updateContent();
    table.repaint();
    if (onSampleReplaced)
        onSampleReplaced (running->row);
    // Comes after onSampleReplaced, so listeners know of the new sample before the zone sounds.
    // With no pane, when the steps are driven without the chooser, the audition goes ahead.
    if ((preview == nullptr || preview->playOnSelect.getToggleState()) && onAuditionZone)
        onAuditionZone (running->row);
}

bool SampleTable::finishReplace (const juce::File& chosen)
{
    if (! running || engine == nullptr)
        return false;
    // Copied out and ended before anything else runs, so a late preview or a second finish finds
    // no replacement and returns.
    const auto r = *running;
    running.reset();
    bool kept = false;
    // Cancel yields an empty File, which does not exist and so leads to the restore.
    if (! chosen.existsAsFile())
        engine->restoreSample (r.sample, r.backup);
    else if (! (kept = engine->replaceSample (r.sample, chosen)))
    {
        // Earlier previews may have changed the sample even though this file failed, so the backup
        // has to go back in.
        engine->restoreSample (r.sample, r.backup);
        Dialogs::get().message ("Replace sample", "Could not read \"" + chosen.getFileName() + "\".");
    }
    table.updateContent();
    table.repaint();
    // Reported after a restore as well, since listeners may still show the last preview.
    if (onSampleReplaced)
        onSampleReplaced (r.row);
    return kept;
}

void SampleTable::replace (int row)
{
    if (! beginReplace (row))
        return;
    // The chooser opens in the folder of the sample's current file, or in the user's music folder
    // when that file is no longer on disk.
    const juce::File previous (running->backup.file);
    const auto start = previous.existsAsFile() ? previous.getParentDirectory()
                                               : juce::File::getSpecialLocation (juce::File::userMusicDirectory);
    // Held as a member because launchAsync returns at once and is given only a raw pointer to the
    // pane.
    preview = std::make_unique<ReplacePreview>();
    auto safe = juce::WeakReference<SampleTable> (this);
    preview->onFileSelected = [safe] (const juce::File& f)
    {
        if (safe != nullptr)
            safe->previewReplace (f);
    };
    // The framework's own chooser: the system's has no room for a preview pane.
    chooser = std::make_unique<juce::FileChooser> ("Replace sample", start, "*.wav;*.aif;*.aiff;*.flac;*.ogg;*.mp3", false);
    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [safe] (const juce::FileChooser& fc)
                          {
                              if (safe != nullptr)
                                  safe->finishReplace (fc.getResult());
                          },
                          preview.get());
}
