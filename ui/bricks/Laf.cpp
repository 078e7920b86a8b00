/*
 * Draws the LinearHorizontal slider as a thin track with a round thumb and sends the other linear
 * styles to SynthLAF. JUCE asks getSliderLayout for the slider's rectangle first, then hands that
 * rectangle and the thumb position in pixels to drawLinearSlider.
 */
#include "ui/bricks/Laf.h"
#include "ui/style/Palette.h"

namespace PhysiqueBriques
{
void Laf::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                            float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& s)
{
    if (style != juce::Slider::LinearHorizontal)
    {
        SynthLAF::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, s);
        return;
    }
    const float a = lookutil::inactif (s) ? 0.35f : 1.0f;
    const float fx = (float) x, ty = (float) y + 7.0f, cy = (float) y + 9.0f;
    g.setColour (lookutil::alphaTimes (SynthUI::TRACK, a));
    g.fillRoundedRectangle (fx, ty, (float) width, 4.0f, 2.0f);
    // The property is read at each paint, and a slider that never set it gets the fill.
    if (! (bool) s.getProperties().getWithDefault ("sansRemplissage", false))
    {
        g.setColour (lookutil::alphaTimes (SynthUI::ACCENT, a));
        // The width is held at zero because a thumb left of the track's start would give a
        // negative one.
        g.fillRoundedRectangle (fx, ty, juce::jmax (0.0f, sliderPos - fx), 4.0f, 2.0f);
    }
    g.setColour (lookutil::alphaTimes (SynthUI::INSET, a));
    g.fillEllipse (sliderPos - 5.5f, cy - 5.5f, 11.0f, 11.0f);
    g.setColour (lookutil::alphaTimes (SynthUI::ACCENT, a));
    g.drawEllipse (sliderPos - 5.5f, cy - 5.5f, 11.0f, 11.0f, 2.0f);
}

juce::Slider::SliderLayout Laf::getSliderLayout (juce::Slider& s)
{
    juce::Slider::SliderLayout layout;
    // No text box bounds are set, so they stay empty. A horizontal slider 200 px wide gets 190 px
    // from x = 5, which leaves the thumb room at both ends.
    const int w = s.getWidth(), h = s.getHeight();
    if (s.isRotary())
        layout.sliderBounds = { (w - 40) / 2, (h - 40) / 2, 40, 40 };
    else if (s.isHorizontal())
        layout.sliderBounds = { 5, 0, juce::jmax (0, w - 10), juce::jmax (0, h) };
    else
        return juce::LookAndFeel_V2::getSliderLayout (s);
    return layout;
}
} // namespace PhysiqueBriques
