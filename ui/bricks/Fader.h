#pragma once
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
juce::String texteNiveau (float dB);

/** The vertical output fader: caption above, a modulatable slider drawn as a track with a cap,
    the value text below. The owner sets the slider's range, value, tooltip, target and
    identifier, `onChange` and `valueText`. Thread: message. */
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
    ModulationTarget modTarget;
    std::function<juce::String()> valueText;
    juce::String caption { "LEVEL" };
    std::function<void (double)> onChange;
    Laf laf;
};

/** Binds an output fader to the engine's `outLevel` as every physical page does: -60..12 dB with
    -12 at mid-travel, back to 0 dB on double-click, the current value, the tooltip (+ the
    right-click end), the "Level" target of depths ±72 dB, the identifier idPrefix + "outLevel",
    every change stored with one PhysiqueParams::set then `apres` (may be empty), and the level
    text of texteNiveau. */
void lierNiveau (Fader& fader, PhysiqueEngine& engine, const juce::String& idPrefix, const juce::String& tooltip,
                 std::function<void()> apres);
} // namespace Sortie
