/*
 * Measures how legible text is on a ground, shifts a colour until it is legible enough, and lists
 * the palette's text and ground pairs. Both ratio and readable work purely on the colours passed
 * in, while the pair functions read the palette afresh at each call, so their results are
 * snapshots to fetch again after a palette change. A lookup through stylePairOf tries the
 * stylePairs entries first, then falls back to matching single palette slots.
 */
#include "ui/style/Contrast.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace Contrast
{
namespace
{
// Undoes the sRGB curve per channel, then weights the channels; the result runs from 0 (black) to
// 1 (white). Mid grey 128 gives about 0.216, not 0.5. Alpha is ignored, so callers must flatten or
// make opaque first.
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
    // The ground counts as opaque whatever its alpha, while a translucent text is blended onto it.
    // White on black gives 1.05 / 0.05 = 21; white at half alpha on black only about 5.3. Taking
    // the larger luminance as numerator keeps the result at 1 or more for light and dark grounds
    // alike.
    const auto bg = background.withAlpha (1.0f);
    const double a = luminance (bg.overlaidWith (text)), b = luminance (bg);
    return (juce::jmax (a, b) + 0.05) / (juce::jmin (a, b) + 0.05);
}

juce::Colour readable (juce::Colour colour, juce::Colour background, double minimum)
{
    if (ratio (colour, background) >= minimum)
        return colour;
    // Near 0.18 black and white contrast about equally: 0.23 / 0.05 = 4.6 for black, 1.05 / 0.23 =
    // 4.57 for white. Going darker above it and lighter otherwise therefore leaves an opaque
    // colour able to reach the default 4.5. Moving this threshold would break that.
    const bool darken = luminance (background.withAlpha (1.0f)) > 0.18;
    const float h = colour.getHue(), s = colour.getSaturation(), a = colour.getFloatAlpha();
    // The brightness moves away from the background in small steps until the ratio holds; on a
    // dark background a colour at full brightness then gives up saturation (a paler shade).
    for (float b = colour.getBrightness(); b >= 0.0f && b <= 1.0f; b += darken ? -0.01f : 0.01f)
    {
        // The first candidate has the colour's own brightness; hue, saturation and alpha stay
        // fixed, so the first hit is the smallest change in these steps.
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
    // Reached when no step passed; the hue is given up and the result is returned unmeasured.
    return (darken ? juce::Colours::black : juce::Colours::white).withAlpha (a);
}

std::vector<StylePair> stylePairs()
{
    // Flattened to a single colour, since a pair holds one ground. kitPairs() builds the same
    // blend under the same name, so change both together.
    const juce::Colour menuHighlight = SynthUI::CARD.overlaidWith (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40));
    struct Named { const char* name; juce::Colour colour; };
    // One text colour with the grounds that share its reason; each ground becomes a pair of its
    // own below.
    struct Group
    {
        Named text;
        std::vector<Named> grounds;
        const char* reason;
    };
    const std::vector<Named> engineGrounds { { "SynthUI::PAGE", SynthUI::PAGE }, { "SynthUI::CARD", SynthUI::CARD },
                                             { "SynthUI::INSET", SynthUI::INSET } };
    const std::vector<Named> frameGrounds { { "DS::BG0", DS::BG0 }, { "DS::BG1", DS::BG1 }, { "DS::BG2", DS::BG2 },
                                            { "DS::TAB_ON", DS::TAB_ON }, { "DS::TAB_OFF", DS::TAB_OFF } };
    const Group groups[] = {
        { { "SynthUI::TEXT_LO", SynthUI::TEXT_LO }, engineGrounds,
          "the engine editors' low text: card subtitles on the header band, selector chip names, grid labels, hint lines" },
        { { "SynthUI::ACCENT", SynthUI::ACCENT }, engineGrounds,
          "the engine editors' accent as text: lit button text, accent titles and menu section headers" },
        { { "DS::TEXT_LO", DS::TEXT_LO }, frameGrounds,
          "the frame's low text: an unlit text button's text on its tab colour, section labels, lane names, step numbers" },
        { { "DS::ACCENT", DS::ACCENT }, frameGrounds,
          "the frame's accent as text: a lit text button's text on its tab colour, accent values" },
        { { "SynthUI::INSET", SynthUI::INSET }, { { "SynthUI::ACCENT", SynthUI::ACCENT } },
          "a lit plain button's text in the inset colour on its accent fill" },
        { { "SynthUI::ACCENT", SynthUI::ACCENT }, { { "SynthUI::CARD + ACCENT 0x40", menuHighlight } },
          "a highlighted menu item: the accent on a quarter of accent over the menu's card" },
    };
    std::vector<StylePair> pairs;
    // Gives 3 + 3 + 5 + 5 + 1 + 1 = 18 pairs in group order, which is also the order stylePairOf()
    // searches.
    for (const auto& g : groups)
        for (const auto& b : g.grounds)
            pairs.push_back ({ g.text.name, b.name, g.reason, g.text.colour, b.colour });
    return pairs;
}

std::optional<StylePair> stylePairOf (juce::Colour text, juce::Colour background)
{
    // Allows a difference of 2 on each channel and ignores alpha: 0x1c matches 0x1e but not 0x1f.
    const auto near = [] (juce::Colour a, juce::Colour b)
    {
        return std::abs (a.getRed() - b.getRed()) <= 2 && std::abs (a.getGreen() - b.getGreen()) <= 2
               && std::abs (a.getBlue() - b.getBlue()) <= 2;
    };
    // The comparisons below use palette colours made opaque, so translucent text could not match
    // them anyway.
    if (! text.isOpaque())
        return {};
    // Text must match exactly, the ground only nearly. The first match wins and carries its
    // specific reason; here the returned ground is the table's colour, not the one passed in.
    for (const auto& p : stylePairs())
        if (p.textColour.withAlpha (1.0f) == text && near (p.backgroundColour, background))
            return p;
    struct Named { const char* name; const juce::Colour& colour; };
    // Order matters: when slots hold equal or nearly equal colours, the earliest one supplies the
    // name.
    const Named slots[] = {
        { "SynthUI::PAGE", SynthUI::PAGE }, { "SynthUI::CARD", SynthUI::CARD }, { "SynthUI::INSET", SynthUI::INSET },
        { "SynthUI::BORDER", SynthUI::BORDER }, { "SynthUI::TRACK", SynthUI::TRACK }, { "SynthUI::HANDLE", SynthUI::HANDLE },
        { "SynthUI::ACCENT", SynthUI::ACCENT }, { "SynthUI::ACCENT_DIM", SynthUI::ACCENT_DIM }, { "SynthUI::TEXT_HI", SynthUI::TEXT_HI },
        { "SynthUI::TEXT_MID", SynthUI::TEXT_MID }, { "SynthUI::TEXT_LO", SynthUI::TEXT_LO }, { "DS::BG0", DS::BG0 },
        { "DS::BG1", DS::BG1 }, { "DS::BG2", DS::BG2 }, { "DS::BORDER", DS::BORDER }, { "DS::BORDER2", DS::BORDER2 },
        { "DS::ACCENT", DS::ACCENT }, { "DS::ACCENT_DIM", DS::ACCENT_DIM }, { "DS::TEXT_HI", DS::TEXT_HI },
        { "DS::TEXT_MID", DS::TEXT_MID }, { "DS::TEXT_LO", DS::TEXT_LO }, { "DS::TAB_ON", DS::TAB_ON },
        { "DS::TAB_OFF", DS::TAB_OFF },
    };
    const Named* textSlot = nullptr;
    const Named* groundSlot = nullptr;
    for (const auto& n : slots)
    {
        if (textSlot == nullptr && n.colour.withAlpha (1.0f) == text)
            textSlot = &n;
        if (groundSlot == nullptr && near (n.colour, background))
            groundSlot = &n;
    }
    // Only the text has to be a palette colour; an unmatched ground is still reported, by its
    // RRGGBB hex value without alpha.
    if (textSlot == nullptr)
        return {};
    const juce::String ground = groundSlot != nullptr ? juce::String (groundSlot->name) : "#" + background.toDisplayString (false);
    // Carries the colours passed in, so a ratio taken from this pair measures the actual ground
    // even when its name comes from a slot up to two steps away.
    return StylePair { textSlot->name, ground,
                       groundSlot != nullptr ? "two of the style table's colours, drawn together as the page gives them"
                                             : "the style table's colour over a tint of the page's own ground",
                       text, background };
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
    // Texts are crossed only with grounds of their own group: 4 x 3 engine pairs, 4 x 5 frame
    // pairs and the two accent cases make 34. Unlike stylePairs(), this includes the high and
    // middle text levels.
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
    pairs.push_back ({ "SynthUI::ACCENT", "SynthUI::CARD + ACCENT 0x40", SynthUI::ACCENT,
                       SynthUI::CARD.overlaidWith (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x40)) });
    return pairs;
}
} // namespace Contrast
