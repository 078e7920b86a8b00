#pragma once
#include "engines/sampler/ExternalSampleEditor.h"
#include <juce_gui_basics/juce_gui_basics.h>

class LoopFinderView;

/** The loop finder's link to an outside audio editor: the program chosen with SET EDITOR (stored
    for the next runs), the file handed to it for the shown sample (its own file, or an export of
    its audio) and the watch that reads the sample again when the editor saves it. Thread: message. */
class LoopFinderEditorLink
{
public:
    /** Starts with the stored editor. */
    explicit LoopFinderEditorLink (LoopFinderView& owner);

    /** SET EDITOR: chooses the outside audio editor (any executable file) and stores it. */
    void chooseEditor();
    /** OPEN EXTERNAL: the sample's own file, or an export of its audio, opened in the editor and
        watched. */
    void openShownSample();
    /** Starts the editor on `file` and watches it for the shown sample. */
    void openFile (const juce::File& file);
    /** RELOAD: reads the shown sample again from its own file or its export. */
    void reloadShownSample();
    /** Looks at the watched file every fifth call and shows the sample again when the editor saved
        the shown one. */
    void poll();

    /** The chosen editor program. */
    juce::File editor;

private:
    /** The file RELOAD reads for the shown sample. */
    juce::File reloadSource() const;

    LoopFinderView& finder;
    ExternalSampleEditor link;
    int pollCounter = 0;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE (LoopFinderEditorLink)
};
