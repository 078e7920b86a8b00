#pragma once
#include "ui/modulation/ModulatableSlider.h"
#include <functional>

class FmEngine;

/** One captioned knob of the FM page bound to one FM parameter: caption above, value text below,
    every move written with FmParams::set. Thread: message. */
class FmKnob : public juce::Component
{
public:
    explicit FmKnob (FmEngine& e) : engine (e) {}

    /** Binds the knob: range, step, default, value, tooltip (with the right-click end when the
        parameter is modulatable), modulation target, id "fm_" + id; a move then calls onChange. */
    void lier (const juce::String& caption, int paramIndex, const juce::String& tooltip, std::function<void()> onChange);
    /** The knob's value text now. */
    juce::String texteValeur() const;

    void paint (juce::Graphics&) override;
    void resized() override;

    FmEngine& engine;
    juce::String caption;
    int paramIndex = 0;
    ModulatableSlider knob;
    std::function<void()> afterChange;
};

/** An invisible slider bound to one envelope point: it gives the point a knob identity, a
    modulation record and a macro target. Thread: message. */
class FmGhost : public ModulatableSlider
{
};

/** The controls of one operator's page: six knobs on the tab and eight ghost sliders. */
struct FmPageOp
{
    explicit FmPageOp (FmEngine& e)
        : coarsePot (e), finePot (e), detunePot (e), rateScalingPot (e), levelPot (e), velocityPot (e)
    {
    }
    FmKnob coarsePot, finePot, detunePot, rateScalingPot, levelPot, velocityPot;
    FmGhost ghosts[8];

    /** The six knobs in binding order. */
    std::array<FmKnob*, 6> knobs() { return { &coarsePot, &finePot, &detunePot, &rateScalingPot, &levelPot, &velocityPot }; }
};
