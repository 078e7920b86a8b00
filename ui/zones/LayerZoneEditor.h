#pragma once
#include "instrument/MixerValues.h"
#include "ui/kit/Page.h"
#include "ui/zones/RangeBar.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>
#include <atomic>

/** The ZONES tab: a key range and a velocity range for each of the four sampler layers and the
    four synth layers, so layers can be split across the keyboard or stacked by velocity. Each
    bar is bound straight to the processor's range atomics, which the audio road reads every
    block when it filters a layer's notes; the tab keeps no values of its own and has no timer.
    Thread: message. */
class LayerZoneEditor : public juce::Component, public Page
{
public:
    explicit LayerZoneEditor (MixerValues);
    ~LayerZoneEditor() override;

    juce::Component& getPageComponent() override { return *this; }
    void refreshFromState() override { repaint(); }
    void resized() override;
    void lookAndFeelChanged() override;

    /** Binds one row: its caption and its two bars to a layer's four range atomics. */
    void setupRow (juce::Label& caption, const char* name, RangeBar& keys, RangeBar& velocities, std::atomic<int>& keyLo,
                   std::atomic<int>& keyHi, std::atomic<int>& velLo, std::atomic<int>& velHi, juce::Colour colour);

    static constexpr int numRows = 4;
    juce::Label samplerTitle, synthTitle, keyHeader, velocityHeader;
    std::array<juce::Label, numRows> samplerCaptions, synthCaptions;
    std::array<RangeBar, numRows> samplerKeys, samplerVels, synthKeys, synthVels;

private:
    void applyColours();

    MixerValues mixer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LayerZoneEditor)
};
