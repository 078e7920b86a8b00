#pragma once
#include "ui/modulation/ModulatableSlider.h"
#include "ui/sampler/SampleWaveform.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class SamplerEngine;
struct LoadedSample;
struct SF2Zone;

/** The SAMPLER page's form of the shown zone: its 14 controls (range, root, level, tuning, pan,
    loop, release, fixed pitch and preview), which zone they show and its sample's loop points. The
    controls are the page's children (the page names, places and adds them); the form fills
    them from a zone and writes their edits through the layer's zone operations, which publish
    the list to the audio thread. While no zone is shown the controls are off and their value
    boxes show "—". Thread: message. */
class SamplerZoneForm
{
public:
    /** What the form asks of the page that holds it. */
    struct Host
    {
        std::function<SamplerEngine&()> layer;              ///< the edited layer, looked up at each use
        std::function<const LoadedSample* (int)> sampleAt;  ///< the edited layer's loaded sample, or null
        std::function<void()> beforeEdit;                   ///< a zone is about to change (for undo)
        std::function<void (bool keys)> zonesEdited;        ///< a zone changed; `keys` when its key range did
    };

    SamplerZoneForm (SampleWaveform& waveform, Host host);
    ~SamplerZoneForm() { endGesture(); }

    /** Ranges, value texts and what each control does; once, after the page has set the
        controls' look. */
    void wire();
    /** Binds the level, tuning and pan knobs to the records of `layer`, keeping their values. */
    void bindKnobs (SamplerEngine& layer);

    /** Fills the controls and the waveform from zone `zone` of `zones` (in range). */
    void show (int zone);
    /** Shows no zone: nothing selected, the controls off and blank, `caption` as the title. */
    void showNone (const juce::String& caption);
    /** Enables or disables the 14 controls; their value boxes show "—" while no zone is shown. */
    void setEnabledState (bool enabled);
    /** True when a zone of the edited layer is shown. */
    bool zoneShown() const;

    juce::TextButton loopButton { "LOOP" }, previewButton { "PREVIEW" }, noteOffButton { "NOTE OFF" },
        fixedPitchButton { "FIXED PITCH" };
    juce::Slider xfadeSlider, noteMinSlider, noteMaxSlider, velMinSlider, velMaxSlider;
    /** The key the zone plays its sample at its own pitch (ZoneRoot::of), shown as "C#4 61";
        dragged, or typed as a note name or a number. */
    juce::Slider rootSlider;

    /** The root a typed text names: a note ("C#4", "db3", "C4 60") or a key number, limited to
        0..127; `current` when it names neither. Thread: any. */
    static int rootFromText (const juce::String& text, int current);
    ModulatableSlider volumeKnob, zoneCoarseKnob, zoneFineKnob, zonePanKnob;

    int selectedZone = -1;
    /** The shown zone's sample and its loop as edited here. */
    int loopSample = -1;
    int loopStart = 0, loopEnd = 0, crossfade = 0;
    bool loopOn = false;
    juce::String zoneCaption { "(no preset)" };

private:
    void writeZone (const std::function<void (SF2Zone&)>& change);
    void pushLoop (bool updateWaveform);
    /** Makes `slider`'s value box show "—" while no zone is shown, its own text otherwise. */
    void blankWithoutZone (juce::Slider& slider);
    /** `text` while a zone is shown, else the blank value. */
    juce::String zoneValueText (const juce::String& text) const;
    /** A slider drag or a loop-marker drag holds the layer's publications (and loop bakes) from
        its start to its end, so the audio thread gets the gesture's result once. */
    void beginGesture();
    void endGesture();

    SampleWaveform& waveform;
    Host host;
    SamplerEngine* editing = nullptr;   ///< the layer whose publish batch a gesture holds open

    JUCE_DECLARE_NON_COPYABLE (SamplerZoneForm)
};
