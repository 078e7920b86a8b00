#pragma once
#include "ui/modulation/KnobBinding.h"
#include "ui/modulation/ModulatableSlider.h"
#include "ui/style/SynthLAF.h"
#include <functional>

class PhysiqueEngine;

/** The output section of the physical pages: the level fader and the level meter. */
namespace Sortie
{
/** Draws the fader in the slider bounds: track, accent fill below the cap, the cap (26 x 14)
    with its centre line at sliderPos. */
void dessinerFader (juce::Graphics&, int x, int y, int width, int height, float sliderPos);

/** The level text of an output fader: "-∞ dB" at -59.9 and below, else the value with one
    decimal, "+" above 0.05 ("+0.1 dB", "0.0 dB", "-6.0 dB"). */
juce::String levelText (float dB);

/** The vertical output fader: caption above, a modulatable slider drawn as a track with a cap,
    the slider's value text below. Bound with lier. Thread: message. */
class Fader : public juce::Component
{
public:
    /** SynthLAF with the fader's own vertical slider and layout (the cap stays inside). */
    class Laf : public SynthLAF
    {
    public:
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                               juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;
    };

    Fader();
    ~Fader() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    ModulatableSlider slider;
    juce::String caption { "LEVEL" };
    Laf laf;
};

/** Binds an output fader to a level row through bindKnob: the row's range with -12 dB at
    mid-travel, its default on double-click, the current value, the tooltip (+ the right-click
    end), the row's modulation target, the macro id, every move written through the reference
    then the fader repainted and `apres` run (may be empty), and the level text of levelText. */
void lier (Fader& fader, ParamRef ref, const juce::String& macroId, const juce::String& tooltip, std::function<void()> apres);

/** Binds an output fader to the engine's `outLevel` as every physical page does (lier over the
    row, the identifier idPrefix + "outLevel" as macro id and component name). */
void bindLevel (Fader& fader, PhysiqueEngine& engine, const juce::String& idPrefix, const juce::String& tooltip,
                 std::function<void()> apres);
} // namespace Sortie
