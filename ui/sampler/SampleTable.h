#pragma once
#include "engines/sampler/LoadedSample.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <functional>
#include <optional>

class SamplerEngine;

/** The list of the edited layer's zones: number, sample, root, keys, velocities, loop and a solo
    button per row. A right click offers "Replace sample…": a file chooser whose preview pane puts
    each highlighted audio file into the zone's sample at once, so the keyboard plays it; Open keeps
    the last file, Cancel puts the old sample back exactly. Samples change only through the layer's
    replaceSample and restoreSample. Thread: message. */
class SampleTable : public juce::Component, public juce::TableListBoxModel
{
public:
    SampleTable();
    ~SampleTable() override;

    std::function<void (int)> onRowSelected, onSampleReplaced, onAuditionZone;
    SamplerEngine* engine = nullptr;
    juce::TableListBox table;
    bool selectingFromPage = false;

    /** The rows as text, one "zone, sample, root, keys, velocities" line each (the tree dump). */
    juce::StringArray rowTexts() const;
    /** The replacement of `row`'s sample, in three steps the chooser drives: begin keeps the
        backup (false when the row has no sample), each preview puts a file in, finish keeps the
        chosen file or, for none (Cancel) or an unreadable one, restores the backup. */
    bool beginReplace (int row);
    void previewReplace (const juce::File& file);
    bool finishReplace (const juce::File& chosen);

    void resized() override;
    /** Takes the current style's colours (list, header, outline). */
    void lookAndFeelChanged() override;
    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    void cellClicked (int row, int columnId, const juce::MouseEvent&) override;
    void selectedRowsChanged (int lastRowSelected) override;

    /** The text of a cell (columns 1 #, 2 name, 3 root, 4 keys, 5 velocities, 6 loop). */
    juce::String cellText (int row, int column) const;

private:
    class ReplacePreview;
    /** The sample of `row`, or null. */
    const LoadedSample* sampleOf (int row) const;
    /** What paintCell draws in a cell (over the row's background). */
    void paintCellContent (juce::Graphics&, int row, int columnId, int width, int height, bool selected);
    /** An unselected row's background and cells, kept as one picture while its texts, solo
        state, columns and style stay the same (paintCell then leaves that row alone). */
    struct RowPicture
    {
        SceneKey scene;
        DevicePicture picture;
    };
    std::vector<RowPicture> rowPictures;
    void menuZone (int row);
    void replace (int row);

    struct Replacement
    {
        int row = -1, sample = -1;
        LoadedSample backup;
    };
    std::optional<Replacement> running;
    std::unique_ptr<juce::FileChooser> chooser;
    std::unique_ptr<ReplacePreview> preview;
    JUCE_DECLARE_WEAK_REFERENCEABLE (SampleTable)
};
