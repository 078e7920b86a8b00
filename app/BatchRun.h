#pragma once
#include "app/DialoguesDeLot.h"
#include "app/FenetreDeLot.h"
#include "ui/kit/DialogAsks.h"
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>

struct Options;
class OndavellEditor;
class FacadeEditor;
class PublishHost;
class InstrumentService;

/** A batch run (--screenshot, --dump-tree, --quit): opens no device; builds the processor at
    48 kHz, the sound of the command line, the page asked for (the editor's, a sheet, or a window
    of its own) in a window, runs the --do actions, waits for the pages' background work, then
    writes the tree and the picture. --load goes through the editor's loader when the page has
    the editor, and prints the status it ends on. The run's objects live until the application
    shuts down. Thread: message. */
class BatchRun
{
public:
    explicit BatchRun (const Options&);
    ~BatchRun();

    /** Runs the batch; the exit code (2 for refused arguments, 1 for a failed action, an
        unreadable --load or an output that could not be written). */
    int run();

    /** Closes the publish window (before the upload scripts are stopped). */
    void closePublishWindow();

private:
    /** Opens the sound browser as the click on the sound's name does, once the catalogue's
        first read has ended (at most a minute), and sets it up as `page` shows it. */
    void openSoundBrowser (const juce::String& page);

    /** The whole-instrument service of a batch run whose page is not the editor (made on first
        use, answering through the batch's answerer); null without the instrument's processor. */
    InstrumentService* serviceWithoutEditor();

    /** --load through the editor's loader: prints the status it ends on ("Imported: NAME" once
        the switch is done, or "Invalid preset file" with the reason); false when it was not loaded. */
    bool loadThroughEditor (OndavellEditor& editor, const juce::File& file);

    void waitForWindow (int maxMs);

    const Options& options;
    /** The --load was refused (the run goes on without it and ends with 1). */
    bool loadFailed = false;
    DialoguesDeLot batchDialogs;
    std::unique_ptr<juce::AudioProcessor> batchProcessor;
    DialogAsks batchAsks;
    std::unique_ptr<InstrumentService> batchService;
    std::unique_ptr<juce::Component> batchContent;
    /** The top-level editor when the page is one of its faces. */
    FacadeEditor* facade = nullptr;
    std::unique_ptr<FenetreDeLot> batchWindow;
    std::unique_ptr<PublishHost> publishHost;
};
