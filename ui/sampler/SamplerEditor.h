#pragma once
#include "core/events/PollTicker.h"
#include "instrument/SamplerSide.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/sampler/LoopFinderView.h"
#include "ui/sampler/RegionMap.h"
#include "ui/sampler/SampleTable.h"
#include "ui/sampler/SampleWaveform.h"
#include "ui/sampler/SamplerFileMenu.h"
#include "ui/sampler/SamplerPageLayout.h"
#include "ui/sampler/SamplerPanels.h"
#include "ui/sampler/SamplerZoneCommands.h"
#include "ui/sampler/SamplerZoneForm.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <map>

class SamplerEngine;

/** The SAMPLER page: the zones of the edited sampler layer as a key-by-velocity map, a table and
    the shown zone's waveform; the shown zone's range, level, tuning, pan and loop; the layer's
    glide, tuning, pan, voice modes, per-voice filter and output gains; zone list commands with
    undo, redo, copy and paste. Every command reads the processor's `editLayer` when it runs and
    never keeps an engine; zone edits go through the layer's zone operations, which publish the
    list to the audio thread. Auditions go through the keyboard state on channel 2. The timer
    (66 ms) follows played notes to the zone they sound. Thread: message. */
class SamplerEditor : public juce::Component, private PollTicker::Client
{
public:
    explicit SamplerEditor (SamplerSide processor);
    ~SamplerEditor() override;

    /** A preset was added to the layer's bank (its index); a bank was put in a layer (its index). */
    std::function<void (int)> onPresetAdded;
    std::function<void (int)> onBankChanged;

    /** Shows zone `zone` of the edited layer; out of range changes nothing. */
    void selectZone (int zone);
    /** Re-reads the edited layer: layer controls, modulation records, the map and the table; shows
        zone 0 when the layer has zones. */
    void refreshFromEngine();
    /** Points the children at the edited layer's engine (after an edit-layer switch). */
    void followEditLayer();
    /** Shows the zone map over the whole page below the toolbar, or the page's own layout. */
    void setMapFullscreen (bool on);
    /** Opens the loop finder over the whole page on the shown zone's sample, or closes it. */
    void setLoopFinderOpen (bool open);
    bool isLoopFinderOpen() const noexcept { return loopFinderOpen; }

    int getSelectedZone() const noexcept { return zoneForm.selectedZone; }
    const juce::String& getZoneCaption() const noexcept { return zoneForm.zoneCaption; }
    /** The page's last message (an import that failed names its files), empty when none. */
    const juce::String& getStatus() const noexcept { return status; }
    int zoneCount() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void lookAndFeelChanged() override;
    /** True when the last paint drew the page's backdrop again rather than copying its picture
        (for tests). */
    bool backdropWasRemade() const noexcept { return backdrop.wasRemade(); }

    // Children, named after their members.
    SampleWaveform waveform;
    RegionMap regionMap;
    SampleTable sampleTable;
    /** The shown zone's controls and loop. */
    SamplerZoneForm zoneForm;
    /** The zone commands: auditions, undo and redo, copy and paste, adding and removing zones,
        importing files. */
    SamplerZoneCommands commands;
    juce::TextButton velButton { "VEL" }, followButton { "FOLLOW" }, findButton { "FIND" }, layerModeButton { "LAYER" };
    ModulatableSlider panKnob, glideKnob, tuneKnob, fineKnob, cutoffKnob, resoKnob, filterKeyKnob, gainKeyKnob, gainKnob,
        outputKnob;
    juce::TextButton monoButton { "MONO" }, legatoButton { "LEG" };
    juce::TextButton fileButton { juce::String (juce::CharPointer_UTF8 ("FILE  \xe2\x96\xbe")) }, addZoneButton { "+ ZONE" },
        removeZoneButton { "- ZONE" }, duplicateZoneButton { "DUP" },
        renameButton { juce::String (juce::CharPointer_UTF8 ("\xe2\x9c\x8e RENAME")) }, tunerButton { "~" },
        mapFullscreenButton { "[ ]" };
    juce::TextButton filterButton { "FILTER" }, lpButton { "LP" }, hpButton { "HP" }, bpButton { "BP" };
    /** The merge, tuner and region panels shown over the page. */
    SamplerPanels panels;
    /** What a `--page sampler/...` name shows besides the page: "regions", "tuner" or "merge". */
    void showSubView (const juce::String& sub);

    /** The FILE menu's commands. */
    SamplerFileMenu& files() noexcept { return fileMenu; }
    LoopFinderView loopFinder;

private:
    SamplerEngine& layer() const;
    /** Sample `index` of the edited layer when it is loaded at that place, else null. */
    const LoadedSample* sampleAt (int index) const;
    int editLayerIndex() const;
    /** The page's poll (progress of bank work, FOLLOW), run while the page is visible. */
    bool frameTick() override;
    static constexpr int pollMs = 66;
    void buildControls();
    void bindLayerKnobs();
    void rename();
    void setStatus (const juce::String& text);

    SamplerSide processor;
    juce::OwnedArray<juce::Label> captions;
    SamplerPageLayout layout;
    SamplerFileMenu fileMenu;
    bool selectingFromMap = false;
    bool mapFullscreen = false;
    bool loopFinderOpen = false;
    int lastNoteCount = 0;
    juce::String status;
    juce::String shownWork;   ///< the FILE menu's running work, as last shown
    /** The header's title and what it was made from, made again only when one of them changes. */
    struct Title
    {
        juce::String caption, layerName, work, status, text;
    } title;
    /** The backdrop (page, header and its title, cards and panels) kept as a picture while its
        size, layout, title and palette stay the same. */
    SceneKey backdropKey;
    DevicePicture backdrop;

    JUCE_DECLARE_WEAK_REFERENCEABLE (SamplerEditor)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SamplerEditor)
};
