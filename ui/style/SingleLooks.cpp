/*
 * Two slider looks and their shared instances: the knob look loads its filmstrip once at
 * construction and copies one frame per paint, while the thin look draws plain shapes.
 */
#include "ui/style/SingleLooks.h"
#include "OndavellResources.h"
#include <cmath>

namespace
{
juce::Image loadFilmstrip()
{
    // The two resource tables run in parallel: the file name is matched in one, and the same index
    // in the other gives the name the lookup takes.
    for (int i = 0; i < OndavellResources::namedResourceListSize; ++i)
        if (juce::String (OndavellResources::originalFilenames[i]) == "MacroKnob.png")
        {
            int size = 0;
            if (const char* data = OndavellResources::getNamedResource (OndavellResources::namedResourceList[i], size))
                return juce::ImageCache::getFromMemory (data, size);
        }
    // A null image makes drawRotarySlider return early.
    return {};
}
} // namespace

KnobSpriteLookAndFeel::KnobSpriteLookAndFeel()
    : sprite (loadFilmstrip())
{
}

KnobSpriteLookAndFeel::~KnobSpriteLookAndFeel() = default;

int KnobSpriteLookAndFeel::frameFor (float proportion) noexcept
{
    // The limit keeps an out-of-range proportion on an existing frame.
    return juce::jlimit (0, 30, (int) std::round (proportion * 30.0f));
}

void KnobSpriteLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float pos, float, float,
                                              juce::Slider&)
{
    if (! sprite.isValid())
        return;
    const int fh = frameHeight (sprite.getHeight());
    // With a strip 3100 pixels high, fh is 100; a proportion of 0.5 gives frame 15, copied from
    // row 1500.
    const int index = frameFor (pos);
    g.drawImage (sprite, x, y, width, height, 0, index * fh, sprite.getWidth(), fh, false);
}

ThinSliderLookAndFeel::~ThinSliderLookAndFeel() = default;

void ThinSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                              float, juce::Slider::SliderStyle, juce::Slider& s)
{
    const float cy = (float) y + (float) height / 2.0f;
    g.setColour (juce::Colour (0xff3a3a3a));
    g.fillRoundedRectangle ((float) x, cy - 1.5f, (float) width, 3.0f, 1.5f);
    g.setColour (s.findColour (juce::Slider::thumbColourId));
    // sliderPos is used as the thumb's centre, hence the shift by its radius.
    g.fillEllipse (sliderPos - 5.5f, cy - 5.5f, 11.0f, 11.0f);
}

LookFantome::~LookFantome() = default;

KnobSpriteLookAndFeel& getSharedKnobSpriteLookAndFeel()
{
    static KnobSpriteLookAndFeel lnf;
    return lnf;
}

ThinSliderLookAndFeel& getSharedThinSliderLookAndFeel()
{
    static ThinSliderLookAndFeel lnf;
    return lnf;
}
