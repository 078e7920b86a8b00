#pragma once
#include "core/events/JobRunner.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/midi/MicrotonalTuning.h"
#include "ui/mixer/MicrotonalDegreeTable.h"
#include <functional>
#include <memory>

/** The strip under the editor's content that chooses and shapes the tuning: on/off, a built-in
    scale, a scale from the library or any .scl file, the root key and its frequency, a short
    name, and the table of the scale's degrees with each one's deviation from equal temperament,
    which scrolls when its rows do not fit the strip. It edits the processor's tuning in place and calls onChange after every change it makes.
    A file that does not load changes nothing and is named on the page. Thread: message (the
    library is scanned on a worker). */
class MicrotonalPanel : public juce::Component
{
public:
    explicit MicrotonalPanel (MicrotonalTuning&);
    ~MicrotonalPanel() override;

    std::function<void()> onChange;

    /** Shows the tuning's values again without sending anything. */
    void syncFromTuning();
    /** Scans the library on a worker; the list reads "Scanning…" until the scan is back. */
    void startLibraryScan();
    /** The folders the library is read from (the product's by default). */
    std::function<juce::Array<juce::File>()> libraryFolders;

    void applyFreq();
    void applyName();
    /** Loads scale i of the built-in list (0..8). */
    void chooseBuiltin (int i);
    /** Loads the library's file k (0-based). */
    void chooseLibrary (int k);
    /** Loads a Scala file, naming it on the page when it does not load. True when loaded. */
    bool loadFile (const juce::File&);
    void loadSclFile();
    void chooseRoot (int note);
    void setA440();
    void setTwelveTet();

    /** The lines of the degree table as shown: "1  C4", pitch, deviation. */
    juce::StringArray degreeRows() const;
    /** The last load error, empty when the last load succeeded. */
    const juce::String& lastError() const noexcept { return error; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;

    MicrotonalTuning& tuning;
    juce::TextButton enableButton { "MICROTONAL" }, loadButton { "Load SCL..." }, a440Button { "A4=440" },
        tetButton { "12-TET" };
    juce::ComboBox builtinCombo, rootCombo, libraryCombo;
    juce::Array<juce::File> libraryFiles;
    juce::Label rootLabel, hzLabel, nameLabel;
    juce::TextEditor freqEditor, nameEditor;
    /** The degree table's frame; the table scrolls inside it. */
    juce::Rectangle<int> tableArea;
    juce::Viewport tableView;
    MicrotonalDegreeTable degreeTable { tuning };

private:
    void changed();
    /** Sizes the degree table to the frame, or hides it while there is no scale. */
    void layOutTable();
    void publishProps();
    void fillLibrary (const juce::Array<juce::File>&);

    juce::String error;
    bool scanning = false, scanned = false;
    std::unique_ptr<juce::FileChooser> chooser;
    /** Declared last: joined before anything its job reaches. */
    JobRunner worker { "Microtonal library" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MicrotonalPanel)
};
