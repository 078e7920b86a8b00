/*
 * Draws a vertical level fader and binds it to a parameter row. The nested look-and-feel replaces
 * the slider's vertical drawing and its layout, while Fader adds the caption above and the value
 * text below. bindLevel picks the engine's output row and passes it to lier, which sets the
 * decibel text and the repaint after each move. The text painted under the fader is asked of the
 * slider, so it takes the format chosen at binding.
 */
#include "ui/bricks/Fader.h"
#include "engines/physical/PhysiqueEngine.h"
#include "ui/bricks/Liaison.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"

namespace Sortie
{
void dessinerFader (juce::Graphics& g, int x, int y, int width, int height, float sliderPos)
{
    const float cx = (float) x + (float) width / 2.0f;
    g.setColour (SynthUI::TRACK);
    g.fillRoundedRectangle (cx - 2.0f, (float) y, 4.0f, (float) height, 2.0f);
    g.setColour (SynthUI::ACCENT);
    // The fill runs from the cap's centre to the bottom of the track; jmax keeps its height from
    // going negative if sliderPos lies below the track.
    g.fillRoundedRectangle (cx - 2.0f, sliderPos, 4.0f, juce::jmax (0.0f, (float) (y + height) - sliderPos), 2.0f);
    const juce::Rectangle<float> cap (cx - 13.0f, sliderPos - 7.0f, 26.0f, 14.0f);
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (cap, 3.0f);
    g.setColour (SynthUI::ACCENT);
    g.drawRoundedRectangle (cap, 3.0f, 1.5f);
    g.drawLine (cx - 8.0f, sliderPos, cx + 8.0f, sliderPos, 1.5f);
}

juce::String levelText (float dB)
{
    if (dB <= -59.9f)
        return juce::String (juce::CharPointer_UTF8 ("-\xe2\x88\x9e dB"));
    // The 0.05 threshold matches the rounding to one decimal: 0.04 reads "0.0 dB" without a sign,
    // 0.06 reads "+0.1 dB". Negative values bring their own minus.
    return (dB > 0.05f ? "+" : "") + juce::String (dB, 1) + " dB";
}

void Fader::Laf::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                   float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                   juce::Slider& s)
{
    if (style == juce::Slider::LinearVertical)
        dessinerFader (g, x, y, width, height, sliderPos);
    else
        SynthLAF::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, s);
}

juce::Slider::SliderLayout Fader::Laf::getSliderLayout (juce::Slider& s)
{
    juce::Slider::SliderLayout layout;
    // The cap reaches 7 px either side of its centre and its 1.5 px outline adds 0.75, so 8 px at
    // each end keeps it from being clipped at full travel.
    layout.sliderBounds = { 0, 8, juce::jmax (0, s.getWidth()), juce::jmax (0, s.getHeight() - 16) };
    return layout;
}

Fader::Fader()
{
    slider.setLookAndFeel (&laf);
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    addAndMakeVisible (slider);
}

// laf is declared after slider and so is destroyed first; the slider must let go of it before that
// happens.
Fader::~Fader() { slider.setLookAndFeel (nullptr); }

void Fader::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setFont (PhysiqueUI::police (11.0f, true));
    g.setColour (SynthUI::TEXT_MID);
    g.drawText (caption, 0, 0, w, 14, juce::Justification::centred, false);
    // An unbound slider has no row to give its number a meaning, so only the caption is drawn.
    if (boundRow (slider) != nullptr)
    {
        g.setFont (PhysiqueUI::mono (11.5f));
        g.setColour (SynthUI::TEXT_HI);
        g.drawText (slider.getTextFromValue (slider.getValue()), 0, h - 16, w, 16, juce::Justification::centred, false);
    }
}

// The slider starts 2 px below the caption and ends 2 px above the value text (16 + h - 34 = h -
// 18).
void Fader::resized() { slider.setBounds (0, 16, getWidth(), juce::jmax (0, getHeight() - 34)); }
void lier (Fader& fader, ParamRef ref, const juce::String& macroId, const juce::String& tooltip, std::function<void()> apres)
{
    KnobOptions options;
    options.midPoint = -12.0;
    options.tooltip = tooltip;
    options.text = [] (double v) { return levelText ((float) v); };
    // The callback holds the fader by reference, so the fader must stay at the same address while
    // bound.
    bindKnob (fader.slider, std::move (ref), macroId, [&fader, apres = std::move (apres)] {
        fader.repaint();
        if (apres)
            apres();
    }, std::move (options));
}

void bindLevel (Fader& fader, PhysiqueEngine& engine, const juce::String& idPrefix, const juce::String& tooltip,
                 std::function<void()> apres)
{
    const int i = PhysIdx::outLevel;
    lier (fader, engine.params.ref (i), idPrefix + PhysiqueParams::desc (i).id, tooltip, std::move (apres));
    // Comes after lier because it copies the slider's paramId, which binding sets.
    fader.slider.setName (fader.slider.paramId);
}
} // namespace Sortie
