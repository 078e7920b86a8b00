#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <memory>

class SynthEditor;
class SynthLAF;

/** The SYNTH page's wavetable controls for its two table oscillators: each one's table label,
    browser button and "<" ">" steppers, the list of table files they step through, loading a
    listed table or any file, and importing a recording as a table. The controls are children of
    the page and act on the page's bound engine. Thread: message. */
class WavetableControls
{
public:
    explicit WavetableControls (SynthEditor& page) : page (page) {}

    /** Adds the browser buttons and the steppers to the page (LOAD WT, LOAD 2, then oscillator
        1's and 2's "<" ">"), in the page's look. */
    void addButtons (SynthLAF&);
    /** Adds the two table labels to the page. */
    void addLabels();
    /** The table labels' colours: a loaded table's name in green, deepened until it reads on the
        style's card and inset; the note that there is none in the style's text colour. */
    void colourLabels();
    /** The labels follow `wavetableText`. */
    void showLabels();

    /** The text of an oscillator's table label (0 or 1): name and frame count of its current
        table, else "(aucune wavetable)"; "Erreur: " and the reason after a failed load. */
    juce::String wavetableText (int oscillator) const;

    /** Run after a table file has been loaded into either oscillator; empty by default. */
    std::function<void()> onTableLoaded;
    /** The table files "<", ">" and the browser offer, from `scanTables`. */
    juce::Array<juce::File> tableFiles;
    /** Each oscillator's place in `tableFiles` (-1: none). */
    int tableCursor[2] { -1, -1 };
    /** Lists the tables tree on the tables worker (installing the built-in tables first) into
        `tableFiles`, then runs `then`; nothing arrives once the page is gone. */
    void scanTables (std::function<void()> then = {});
    /** Loads entry `index` of `tableFiles` into oscillator 0 or 1 through the layer's loader.
        On success the oscillator plays its table ("WT"; oscillator 2 is switched on); on failure
        its label shows the reason and it keeps the table it had. */
    bool loadTableFile (int oscillator, int index);
    /** Loads any table file into oscillator 0 or 1 as `loadTableFile` does, the list untouched. */
    bool loadFile (int oscillator, const juce::File& file);
    /** The browser's choice for an oscillator: a listed table (id = index + 1), "Load file..."
        or "Import audio as wavetable..."; 0 does nothing. */
    void browserChosen (int oscillator, int id);
    static constexpr int loadFileId = 1000000, importAudioId = 1000001;
    /** "Load file...": a chooser, then `loadFile`. */
    void chooseWavetable (int oscillator);
    /** "Import audio as wavetable...": a chooser, then `startImport`. */
    void importerAudio (int oscillator);
    /** Converts a recording into a table of the imported tables folder on the tables worker and
        loads it into the oscillator; the label reads "Importing..." meanwhile, then the table,
        "Import failed: " and the reason, or "Erreur: " and why the written table did not load. */
    void startImport (int oscillator, const juce::File& source);
    /** Steps an oscillator through the list ("<": forward false). */
    void stepTable (int oscillator, bool forward);
    /** The browser menu of an oscillator: one submenu per folder of the tables tree, then
        "Load file..." and "Import audio as wavetable...". */
    juce::PopupMenu browserMenu() const;

    juce::Label wt1NameLabel, wt2NameLabel;
    juce::TextButton loadWtButton { "LOAD WT" }, loadWt2Button { "LOAD 2" };
    juce::TextButton prevTable1Button { "<" }, nextTable1Button { ">" }, prevTable2Button { "<" }, nextTable2Button { ">" };

private:
    void showBrowser (int oscillator);

    SynthEditor& page;
    juce::String shownWt[2];
    /** What an oscillator's label says in place of its table: an error, "Importing...". */
    juce::String tableNotice[2];
    std::unique_ptr<juce::FileChooser> chooser;
};
