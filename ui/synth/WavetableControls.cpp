/*
 * Puts table files into the two oscillators and keeps the page's labels, wave buttons and cursors
 * in step with the result. A step, a menu choice, a chosen file and a finished import all end in
 * `loadFile`, the one place here that hands a file to the engine. `scanTables` fills `tableFiles`,
 * which the steppers and the menu index. Errors and progress go into `tableNotice`, which
 * `wavetableText` puts ahead of the table's name until a later load clears it.
 */
#include "ui/synth/WavetableControls.h"
#include "engines/synth/TableCatalogue.h"
#include "engines/synth/TablesMaison.h"
#include "ui/kit/Dialogs.h"
#include "ui/kit/MenuSeam.h"
#include "ui/style/SynthUI.h"
#include "ui/synth/SynthEditor.h"
#include "ui/synth/TableBrowserMenu.h"
#include "ui/synth/TableRequests.h"
#include <tuple>

void WavetableControls::addButtons (SynthLAF& laf)
{
    const char* const tip = "Parcourir les wavetables (KESTRUMA, User) ou charger un fichier";
    const std::tuple<juce::TextButton*, const char*, std::function<void()>> buttons[] = {
        { &loadWtButton, "loadWtButton", [this] { showBrowser (0); } },
        { &loadWt2Button, "loadWt2Button", [this] { showBrowser (1); } },
        { &prevTable1Button, "prevTable1Button", [this] { stepTable (0, false); } },
        { &nextTable1Button, "nextTable1Button", [this] { stepTable (0, true); } },
        { &prevTable2Button, "prevTable2Button", [this] { stepTable (1, false); } },
        { &nextTable2Button, "nextTable2Button", [this] { stepTable (1, true); } },
    };
    for (auto& [b, name, click] : buttons)
    {
        b->setName (name);
        // The button does not own the look: `laf` has to outlive the buttons or be taken off them
        // first.
        b->setLookAndFeel (&laf);
        b->onClick = click;
        page.addAndMakeVisible (*b);
    }
    loadWtButton.setTooltip (tip);
    loadWt2Button.setTooltip (tip);
}

void WavetableControls::addLabels()
{
    for (auto* l : { &wt1NameLabel, &wt2NameLabel })
    {
        l->setFont (SynthUI::valueFont());
        l->setJustificationType (juce::Justification::centredLeft);
        page.addAndMakeVisible (*l);
    }
    colourLabels();
    wt1NameLabel.setName ("wt1NameLabel");
    wt2NameLabel.setName ("wt2NameLabel");
}

namespace
{
const char* const noTable = "(aucune wavetable)";
} // namespace

void WavetableControls::colourLabels()
{
    // The tables' names in green.
    for (auto* label : { &wt1NameLabel, &wt2NameLabel })
        label->setColour (juce::Label::textColourId, juce::Colour (0xff4ade80));
}

void WavetableControls::showLabels()
{
    for (int osc = 0; osc < 2; ++osc)
    {
        auto text = wavetableText (osc);
        // `shownWt` holds the last text written, so repeated calls leave an unchanged label alone.
        if (text != shownWt[osc])
        {
            shownWt[osc] = text;
            (osc == 0 ? wt1NameLabel : wt2NameLabel).setText (text, juce::dontSendNotification);
            colourLabels();
        }
    }
}

juce::String WavetableControls::wavetableText (int oscillator) const
{
    // A notice wins over the table, so a failed load shows its reason although the old table is
    // still there. `& 1` keeps the index within the two entries.
    if (tableNotice[oscillator & 1].isNotEmpty())
        return tableNotice[oscillator & 1];
    // Read from the slot each time: a replaced table is freed once the audio thread let go of it.
    const auto& p = page.getEngine().params;
    const auto* table = (oscillator == 0 ? p.wavetable1 : p.wavetable2).latestPublished();
    if (table == nullptr || table->name.isEmpty())
        return noTable;
    return table->name + "  -  " + juce::String (table->numFrames) + " frames";
}

void WavetableControls::scanTables (std::function<void()> then)
{
    // On the tables worker, which installs the built-in tables first and keeps its list until
    // the tree changes; the result arrives only while the page exists.
    TableRequests::scan (page, TablesMaison::racine(), [this, then] (const juce::Array<juce::File>& tables)
    {
        tableFiles = tables;
        if (then)
            then();
    });
}

void WavetableControls::stepTable (int oscillator, bool forward)
{
    if (tableFiles.isEmpty())
    {
        scanTables ([this, oscillator, forward]
        {
            // Without this test a tree with no tables would scan, step and scan again without end.
            if (! tableFiles.isEmpty())
                stepTable (oscillator, forward);
        });
        return;
    }
    const int next = TableCatalogue::step (tableCursor[oscillator & 1], tableFiles.size(), forward);
    if (next < 0)
        return;
    // Moved before the load and kept if the load fails, so the next press goes on past an
    // unreadable file instead of trying it again.
    tableCursor[oscillator & 1] = next;
    loadTableFile (oscillator, next);
}

bool WavetableControls::loadTableFile (int oscillator, int index)
{
    // The range test comes first: an index outside the list returns false without putting an error
    // on the label. The cursor moves only after a successful load.
    if (! juce::isPositiveAndBelow (index, tableFiles.size()) || ! loadFile (oscillator, tableFiles[index]))
        return false;
    tableCursor[oscillator & 1] = index;
    return true;
}

bool WavetableControls::loadFile (int oscillator, const juce::File& file)
{
    const int osc = oscillator & 1;
    auto& engine = page.getEngine();
    juce::String error;
    const bool ok = osc == 0 ? engine.loadWavetable (file, error) : engine.loadWavetable2 (file, error);
    if (! ok)
    {
        // The oscillator keeps its table; the label says why, in place of any "Importing...".
        tableNotice[osc] = "Erreur: " + file.getFileName() + ": " + (error.isNotEmpty() ? error : juce::String ("lecture impossible"));
        showLabels();
        return false;
    }
    // Cleared before `showLabels`, or `wavetableText` would go on returning the old notice.
    tableNotice[osc] = {};
    // The stored 5 and button 5 are the same choice and change together. The button is set without
    // notification, so its click handler does not run on top of the store.
    auto& p = engine.params;
    (osc == 0 ? p.waveform : p.osc2Waveform).store (5);
    (osc == 0 ? page.osc1WaveButtons : page.osc2WaveButtons)[5].setToggleState (true, juce::dontSendNotification);
    if (osc == 1)
    {
        p.osc2Enabled.store (true);
        page.osc2Button.setToggleState (true, juce::dontSendNotification);
    }
    showLabels();
    // Runs last, when parameters, buttons and label are already set; a failed load has returned
    // earlier.
    if (onTableLoaded)
        onTableLoaded();
    return true;
}

juce::PopupMenu WavetableControls::browserMenu() const
{
    auto menu = tableBrowserMenu (tableFiles, TablesMaison::racine());
    menu.addSeparator();
    // The escaped bytes are a UTF-8 ellipsis; `CharPointer_UTF8` is needed because `juce::String`
    // takes a plain `const char*` as ASCII.
    menu.addItem (loadFileId, juce::String (juce::CharPointer_UTF8 ("Load file\xe2\x80\xa6")));
    menu.addItem (importAudioId, juce::String (juce::CharPointer_UTF8 ("Import audio as wavetable\xe2\x80\xa6")));
    return menu;
}

void WavetableControls::showBrowser (int oscillator)
{
    // Scans on every opening, so the menu's ids are built from the list just received. The menu
    // answers later, perhaps after the page has closed, hence `safe`.
    scanTables ([this, oscillator]
    {
        juce::Component::SafePointer<juce::Component> safe (&page);
        auto& button = oscillator == 0 ? loadWtButton : loadWt2Button;
        MenuSeam::montrer (browserMenu(), juce::PopupMenu::Options().withTargetComponent (&button), [this, safe, oscillator] (int id)
        {
            if (safe != nullptr)
                browserChosen (oscillator, id);
        });
    });
}

void WavetableControls::browserChosen (int oscillator, int id)
{
    // The fixed ids are tested before the general case because they are above 0 too: id 3 loads
    // index 2, but 1000000 would become index 999999.
    if (id == importAudioId)
        importerAudio (oscillator);
    else if (id == loadFileId)
        chooseWavetable (oscillator);
    else if (id > 0)
        loadTableFile (oscillator, id - 1);
}

void WavetableControls::chooseWavetable (int oscillator)
{
    juce::Component::SafePointer<juce::Component> safe (&page);
    Dialogs::get().chooseFile (chooser, oscillator == 0 ? "Choisir une wavetable (.wav)" : "Choisir la wavetable OSC2 (.wav)",
                               Dialogs::lastFolder ("loadWavetable"), "*.wav", false,
                               Dialogs::keepingFolder ("loadWavetable", [this, safe, oscillator] (juce::File file)
    {
        // An empty `File` is ignored, so table and label stay as they are.
        if (safe != nullptr && file != juce::File())
            loadFile (oscillator, file);
    }));
}

void WavetableControls::importerAudio (int oscillator)
{
    juce::Component::SafePointer<juce::Component> safe (&page);
    Dialogs::get().chooseFile (chooser, "Import a recording as a wavetable (a sustained, pitched note works best)",
                               Dialogs::lastFolder ("importWavetable"), "*.wav;*.aif;*.aiff;*.flac;*.mp3;*.ogg", false,
                               Dialogs::keepingFolder ("importWavetable", [this, safe, oscillator] (juce::File file)
    {
        if (safe != nullptr && file != juce::File())
            startImport (oscillator, file);
    }));
}

void WavetableControls::startImport (int oscillator, const juce::File& source)
{
    const int osc = oscillator & 1;
    // Stands until the failure branch below replaces it or `loadFile` clears or replaces it.
    tableNotice[osc] = juce::String (juce::CharPointer_UTF8 ("Importing\xe2\x80\xa6"));
    showLabels();
    // Imports queue on the tables worker, one after the other, so each finds its own free name.
    TableRequests::importer (page, source, [this, osc] (const ImportTable::Resultat& result, const juce::Array<juce::File>& tables)
    {
        if (! result.ok)
        {
            tableNotice[osc] = "Import failed: " + result.error;
            showLabels();
            return;
        }
        // The new list has to be in place before the search, since the imported file is looked up
        // in it. If found, the file also becomes the cursor's place once loaded, so "<" and ">" go
        // on from there; otherwise it is loaded by path and the cursor stays.
        tableFiles = tables;
        const int index = tableFiles.indexOf (result.fichier);
        if (index >= 0)
            loadTableFile (osc, index);
        else
            loadFile (osc, result.fichier);
    });
}
