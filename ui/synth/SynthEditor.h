#pragma once
#include "core/events/PollTicker.h"
#include "engines/synth/MoogEngine.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/style/SynthLAF.h"
#include "ui/synth/NoiseBox.h"
#include "ui/synth/SynthBackdrop.h"
#include "ui/synth/WavetableControls.h"
#include "ui/synth/WavetableDisplay.h"
#include <array>
#include <functional>
#include <memory>
#include <vector>

class NoiseEditPanel;

/** The SYNTH page: edits one synth layer (a MoogEngine). Every control stores into the bound
    engine's `MoogParams` fields (atomic stores) when the user moves it, never when the page
    re-reads the engine. The owner re-points the page with `setEngine`; a 66 ms poll follows
    outside changes of fifteen values while `followEngine` holds and no mouse button is down.
    Wavetable names are read from the published tables at every paint; no pointer to a table is
    kept. Thread: message. */
class SynthEditor : public juce::Component, private PollTicker::Client
{
public:
    explicit SynthEditor (MoogEngine&);
    ~SynthEditor() override;

    /** Binds the page to another layer and re-reads everything from it. */
    void setEngine (MoogEngine&);
    MoogEngine& getEngine() const noexcept { return *engine; }

    /** Re-reads every control from the bound engine without writing to it, rebinds the knobs
        (range, record, live ring) to it and repaints. */
    void syncFromState();

    /** The poll follows the engine only while this returns true for it; empty: never. */
    std::function<bool (const MoogEngine&)> followEngine;

    /** The two table oscillators' labels, browsers, steppers, table list and import. */
    WavetableControls tables { *this };
    /** The filter-type button's text for the engine's `filterType`. */
    juce::String filterButtonText() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;

    /** The cards, captions and envelope sketches under the controls (the layout fills them). */
    SynthBackdrop backdrop;

    /** The knob of each SynthIdx row (the four noise-panel rows stay unbuilt and hidden). */
    std::array<ModulatableSlider, SynthIdx::count> knobs;
    std::array<juce::Label, SynthIdx::count> knobLabels;

    juce::TextButton onButton { "VA SYNTH" };
    std::array<juce::TextButton, 6> osc1WaveButtons, osc2WaveButtons;
    juce::ComboBox polyBox;
    juce::Label polyLabel;
    juce::TextButton filterTypeButton, spectralButton { "SPECTRAL MORPH" };
    juce::ComboBox fmSourceBox;
    juce::TextButton monoButton { "MONO" }, legatoButton { "LEG" }, velButton { "VEL" };
    juce::ComboBox warpMode1Box, warpMode2Box;
    juce::TextButton osc2Button { "OSC2" };
    juce::TextButton subButton { "SUB" };
    juce::ComboBox subWaveBox, subOctaveBox;
    juce::TextButton noiseButton { "NSE" };
    NoiseBox noiseBox;
    /** Opens the layer's noise panel in a call-out box beside it. */
    juce::TextButton noiseEditButton { "EDIT" };
    /** Opens the noise panel for the bound layer (closing one already open). */
    void showNoisePanel();
    /** Closes the noise panel when it is open; run when the page is destroyed or re-pointed, as
        the panel uses the page's look-and-feel and writes the layer it was opened for. */
    void closeNoisePanel();
    /** The open noise panel, or null. */
    NoiseEditPanel* noisePanel() const;
    /** The WAVETABLE VISUALIZER card's view of the oscillators' tables. */
    WavetableDisplay wavetableView;
    /** Oscillator 0's or 1's shown table position: its knob plus the live modulation of its
        position record (timbre, pressure, the four LFOs and envelopes), not clamped. */
    float shownTablePosition (int oscillator) const;
    /** The next paint draws the cards, captions and envelope sketches afresh. */
    void forgetPicture() noexcept { backdrop.forget(); }

private:
    /** The page's re-read of values changed elsewhere, run while the page is visible. */
    bool frameTick() override;
    void followVisibility();
    static constexpr int pollMs = 66;
    void lookAndFeelChanged() override;
    void bindKnobs();
    void buildToggles();
    void buildCombos();
    void showFilterMenu();
    void repaintEnvelopes();

    MoogEngine* engine;
    std::unique_ptr<SynthLAF> laf;
    juce::Component::SafePointer<juce::CallOutBox> noiseCallOut;
    std::array<float, 15> lastSeen {};
    void buildNoiseEditButton();
};
