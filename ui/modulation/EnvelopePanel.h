#pragma once
#include "core/modulation/ModEnvData.h"
#include "ui/modulation/EnvelopeGraph.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/modulation/ModulationTarget.h"
#include <array>
#include <functional>

/** The page of one global modulation envelope (ENV 1 to ENV 4): the graph with its handles, five
    modulatable knobs (attack, hold, decay, sustain, release) and the FREE / RETRIG choice. It
    edits the record its owner hands it and calls onChange after every edit; syncFromData shows
    the record again without calling it. Thread: message. */
class EnvelopePanel : public juce::Component
{
public:
    EnvelopePanel (ModEnvData& data, int index);

    /** Shows the record's current contents; calls nothing. */
    void syncFromData();
    void resized() override;

    std::function<void()> onChange;
    ModEnvData& data;
    EnvelopeGraph graph;
    ModulatableSlider attackKnob, holdKnob, decayKnob, sustainKnob, releaseKnob;
    const int index;
    std::array<juce::Label, 5> stageLabels;
    juce::Label hintLabel;
    juce::TextButton freeButton { "FREE" }, retrigButton { "RETRIG" };

private:
    std::array<ModulatableSlider*, 5> knobs() { return { &attackKnob, &holdKnob, &decayKnob, &sustainKnob, &releaseKnob }; }
    std::array<std::atomic<float>*, 5> fields() { return { &data.attack, &data.hold, &data.decay, &data.sustain, &data.release }; }
    void knobsFromData();
    void changed() { if (onChange) onChange(); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopePanel)
};
