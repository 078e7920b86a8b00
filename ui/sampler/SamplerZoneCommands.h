#pragma once
#include "engines/sampler/ZoneClipboard.h"
#include "engines/sampler/ZoneHistory.h"
#include "ui/sampler/AudioImportJob.h"
#include "ui/sampler/ZoneAudition.h"
#include <juce_audio_basics/juce_audio_basics.h>
#include <functional>
#include <memory>

class RegionMap;
class SamplerEngine;
class SamplerZoneForm;
struct LoadedSample;

/** The SAMPLER page's zone commands on the edited layer: auditions (channel 2), undo and redo
    per layer, the shared zone clipboard, adding, removing and duplicating the shown zone, and
    importing files (an .sfz through the layer's importer at once, audio files decoded on a
    worker and mapped by name or pitch when they come back). Each command looks up the edited
    layer when it runs. Thread: message. */
class SamplerZoneCommands
{
public:
    /** What the commands ask of the page that holds them. */
    struct Host
    {
        std::function<SamplerEngine&()> layer;              ///< the edited layer
        std::function<int()> layerIndex;                    ///< its index, 0..3
        std::function<const LoadedSample* (int)> sampleAt;  ///< its loaded sample, or null
        std::function<void()> refresh;                      ///< re-read the edited layer
        std::function<void (const juce::String&)> status;   ///< a line for the page's title
        std::function<void()> importStarted;                ///< show the import's progress now
    };

    SamplerZoneCommands (juce::MidiKeyboardState& keyboard, SamplerZoneForm& form, const RegionMap& map, Host host);
    ~SamplerZoneCommands();

    /** Plays the shown zone once (channel 2, 650 ms). */
    void previewNote();
    /** Plays zone `row` for 900 ms (channel 2), unless a newer audition of the note starts. */
    void auditionZone (int row);

    void pushUndo();
    void undo();
    void redo();
    /** Copies the zones selected on the map, else the shown zone. */
    void copyZones();
    void pasteZones();
    /** Forgets the undo and redo of `layer`, whose bank was replaced. */
    void bankReplaced (int layer);
    /** Adds a copy of the shown zone (a default zone when none is shown). */
    void addZone();
    /** Removes the shown zone. */
    void removeZone();
    /** Inserts a copy of the shown zone after it. */
    void duplicateZone();

    /** Imports dropped or chosen files into the edited layer ("Importing n/m…" meanwhile). */
    void importFiles (const juce::StringArray& paths);
    /** True while dropped audio files are being read. */
    bool isImporting() const noexcept;
    /** The running import's progress line. */
    juce::String importProgress() const;

    ZoneHistory& history() noexcept { return zoneHistory; }
    static ZoneClipboard& clipboard();

private:
    ZoneAudition auditions;
    SamplerZoneForm& form;
    const RegionMap& map;
    Host host;
    ZoneHistory zoneHistory;
    std::unique_ptr<AudioImportJob> importJob;

    JUCE_DECLARE_NON_COPYABLE (SamplerZoneCommands)
};
