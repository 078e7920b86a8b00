#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace Contrast
{
namespace
{
double luminance (juce::Colour c)
{
    auto channel = [] (juce::uint8 v)
    {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow ((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel (c.getRed()) + 0.7152 * channel (c.getGreen()) + 0.0722 * channel (c.getBlue());
}
} // namespace

double ratio (juce::Colour text, juce::Colour background)
{
    const auto bg = background.withAlpha (1.0f);
    const double a = luminance (bg.overlaidWith (text)), b = luminance (bg);
    return (juce::jmax (a, b) + 0.05) / (juce::jmin (a, b) + 0.05);
}

juce::Colour readable (juce::Colour colour, juce::Colour background, double minimum)
{
    if (ratio (colour, background) >= minimum)
        return colour;
    const bool darken = luminance (background.withAlpha (1.0f)) > 0.18;
    const float h = colour.getHue(), s = colour.getSaturation(), a = colour.getFloatAlpha();
    // The brightness moves away from the background in small steps until the ratio holds; on a
    // dark background a colour at full brightness then gives up saturation (a paler shade).
    for (float b = colour.getBrightness(); b >= 0.0f && b <= 1.0f; b += darken ? -0.01f : 0.01f)
    {
        const auto c = juce::Colour::fromHSV (h, s, b, a);
        if (ratio (c, background) >= minimum)
            return c;
    }
    for (float paler = s; ! darken && paler >= 0.0f; paler -= 0.02f)
    {
        const auto c = juce::Colour::fromHSV (h, paler, 1.0f, a);
        if (ratio (c, background) >= minimum)
            return c;
    }
    return (darken ? juce::Colours::black : juce::Colours::white).withAlpha (a);
}

std::vector<Pair> kitPairs()
{
    struct Named { const char* name; juce::Colour colour; };
    const Named engineTexts[] = { { "SynthUI::TEXT_HI", SynthUI::TEXT_HI }, { "SynthUI::TEXT_MID", SynthUI::TEXT_MID },
                                  { "SynthUI::TEXT_LO", SynthUI::TEXT_LO }, { "SynthUI::ACCENT", SynthUI::ACCENT } };
    const Named engineBackgrounds[] = { { "SynthUI::PAGE", SynthUI::PAGE }, { "SynthUI::CARD", SynthUI::CARD },
                                        { "SynthUI::INSET", SynthUI::INSET } };
    const Named frameTexts[] = { { "DS::TEXT_HI", DS::TEXT_HI }, { "DS::TEXT_MID", DS::TEXT_MID },
                                 { "DS::TEXT_LO", DS::TEXT_LO }, { "DS::ACCENT", DS::ACCENT } };
    const Named frameBackgrounds[] = { { "DS::BG0", DS::BG0 }, { "DS::BG1", DS::BG1 }, { "DS::BG2", DS::BG2 },
                                       { "DS::TAB_ON", DS::TAB_ON }, { "DS::TAB_OFF", DS::TAB_OFF } };
    std::vector<Pair> pairs;
    for (const auto& t : engineTexts)
        for (const auto& b : engineBackgrounds)
            pairs.push_back ({ t.name, b.name, t.colour, b.colour });
    for (const auto& t : frameTexts)
        for (const auto& b : frameBackgrounds)
            pairs.push_back ({ t.name, b.name, t.colour, b.colour });
    // Lit plain buttons and the logo: inset-coloured text on the accent.
    pairs.push_back ({ "SynthUI::INSET", "SynthUI::ACCENT", SynthUI::INSET, SynthUI::ACCENT });
    // Popup menus: the highlighted item's text on the card under a quarter of accent.
    pairs.push_back ({ "SynthUI::TEXT_HI", "SynthUI::CARD + ACCENT 0x40", SynthUI::TEXT_HI,
                       SynthUI::CARD.overlaidWith (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40)) });
    return pairs;
}
} // namespace Contrast
