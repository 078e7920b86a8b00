#pragma once
#include <juce_core/juce_core.h>

class SamplerEngine;
struct LoadedSample;

/** A sample handed to an audio editor of the user's choice and brought back: the stored choice of
    editor, the file handed over (the sample's own audio file, or an export of its audio), the
    editor started on it with the file as its one argument (never through a shell), and the watch
    that reloads the sample when the file changes: into the layer and sample it came from, even
    when another layer is shown meanwhile. Thread: message. */
class ExternalSampleEditor
{
public:
    /** "external_editor.txt" in the product's application data folder; not created. */
    static juce::File prefFile();
    /** The editor stored in prefFile(); an empty File when there is none or its text is not an
        absolute path. */
    static juce::File storedEditor();
    /** Writes the editor's full path into prefFile() (a temporary file moved into place). */
    static bool storeEditor (const juce::File& editor, juce::String& error);
    /** An absolute path to an existing executable file. */
    static bool isUsableEditor (const juce::File& editor);

    /** Export/sample_L<layer>_<index>.wav in the product's documents folder (layer counted 1..4). */
    static juce::File exportFile (int layer, int index);
    /** The sample's own file when it names an existing file, else an empty File. */
    static juce::File ownFile (const LoadedSample& sample);
    /** Writes every channel and frame of the sample's unbaked audio as a 24-bit WAV at its rate,
        through a temporary file beside the target. */
    static bool writeExport (const LoadedSample& sample, const juce::File& target, juce::String& error);

    /** Starts `editor` on `file`; false when it is not a usable editor or could not start. */
    static bool open (const juce::File& editor, const juce::File& file);

    /** Watches `file`, which holds sample `index` of `layer`, from its modification time now. */
    void watch (SamplerEngine& layer, int index, const juce::File& file);
    void stopWatching() { watched = juce::File(); layer = nullptr; }

    enum class Change { none, reloaded, failed };
    /** Looks at the watched file: when its modification time is later than the one seen, notes it
        and reloads the file into the sample it came from. */
    Change poll();

    const juce::File& watchedFile() const noexcept { return watched; }
    SamplerEngine* watchedLayer() const noexcept { return layer; }
    int watchedIndex() const noexcept { return index; }

private:
    juce::File watched;
    SamplerEngine* layer = nullptr;
    int index = -1;
    juce::int64 modTime = 0;
};
