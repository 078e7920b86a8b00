#pragma once
#include "engines/common/PerVoiceFxParams.h"
#include "ui/kit/DevicePicture.h"
#include "ui/kit/SceneKey.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/style/SynthLAF.h"
#include <array>
#include <memory>

/** The "SYNTH VOICE FX" panel: the per-voice filter (on/off, LP/HP/BP, cutoff, resonance, filter
    and gain key tracking) and drive (on/off, amount) of one PerVoiceFxParams record. The two
    switches look like switches, and what a switch turns off shows dimmed and takes no edit. Every edit is
    one atomic store into the bound record; re-reading (`syncFromParams`) writes nothing. The owner
    re-points the panel with `setParams` when another layer is edited. No timer.
    Thread: message. */
class PerVoiceFxEditor : public juce::Component
{
public:
    PerVoiceFxEditor (PerVoiceFxParams& params, const char* name);
    ~PerVoiceFxEditor() override;

    /** Binds another record (knob values, modulation records) and re-reads it. */
    void setParams (PerVoiceFxParams&);
    /** Sets every control from the bound record without writing to it. A filter type outside
        0..2 lights LP, the mode the voices play for it. */
    void syncFromParams();

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

    /** The next paint draws the card afresh. */
    void forgetPicture() noexcept { card.forget(); }

    juce::TextButton filterButton { "FILTER" }, lpButton { "LP" }, hpButton { "HP" }, bpButton { "BP" },
        driveButton { "DRIVE" };
    /** In PerVoiceFxRows order: CUTOFF, RESO, FILT KEY, GAIN KEY, DRIVE. */
    std::array<ModulatableSlider, 5> knobs;
    std::array<juce::Label, 5> captions;
    juce::Rectangle<int> filterCaptionArea, driveCaptionArea;

    /** True when the control shows as usable: the filter's mode buttons and knobs (CUTOFF, RESO,
        FILT KEY) only while FILTER is on, DRIVE only while its switch is on; the gain key
        tracking always (it plays whatever the switches say). */
    static bool shownOn (int knob, bool filterOn, bool driveOn);

private:
    void bindKnobs();
    /** Dims and locks what the FILTER and DRIVE switches turn off, from their states. */
    void showWhatIsOn();
    /** The card, its title and the two captions: what the panel paints under its controls. */
    void paintCard (juce::Graphics&);

    /** What paintCard draws, kept at the device's pixels, and what it was drawn from. */
    DevicePicture card;
    SceneKey cardKey;

    PerVoiceFxParams* params;
    juce::String title;
    std::unique_ptr<SynthLAF> laf;
};
