// The keyboard strip under the zone map.
#include "ui/sampler/RegionMap.h"
#include "engines/sampler/SampleMapping.h"
#include "engines/sampler/SamplerEngine.h"
#include <array>
#include <cmath>

namespace
{
// Keys count from a C at 0, so 61 % 12 = 1 is black and 60 % 12 = 0 is white; k must not be
// negative, since its remainder would match no black key.
bool isBlackKey (int k)
{
    const int pc = k % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10;
}

/** Moves every channel of `c` toward white, keeping `keep` of its distance from white. */
juce::Colour lightened (juce::Colour c, int keepNum, int keepDen)
{
    // The product is an int, so it can't overflow a byte: 100 kept at 20/27 gives 255 - 155 * 20 /
    // 27 = 141.
    auto up = [=] (juce::uint8 v) { return (juce::uint8) (255 - (255 - v) * keepNum / keepDen); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()));
}

// Darkens toward black and returns an opaque colour; num must not exceed den, or a channel could
// wrap past 255.
juce::Colour scaled (juce::Colour c, int num, int den)
{
    auto down = [=] (juce::uint8 v) { return (juce::uint8) (v * num / den); };
    return juce::Colour (down (c.getRed()), down (c.getGreen()), down (c.getBlue()));
}
} // namespace

void RegionMap::paintKeyboard (juce::Graphics& g, int top)
{
    const int kbH = getHeight() - top;
    if (getHeight() < 12 || getWidth() <= 0)
        return;
    // The zone covering each key: the highest index wins, as in hitZone.
    std::array<int, 128> cover;
    // -1 marks a key under no shown zone. Other values are indices into layerZones, written only
    // with an engine present, which the colouring below relies on.
    cover.fill (-1);
    if (engine != nullptr)
        for (int i = 0; i < (int) engine->layerZones.size(); ++i)
        {
            const auto& z = engine->layerZones[(size_t) i];
            if (isShown (z))
                for (int k = juce::jmax (0, z.keyLo); k <= juce::jmin (127, z.keyHi); ++k)
                    cover[(size_t) k] = i;
        }

    g.setColour (juce::Colour (0xff141921));
    g.fillRect (0, top, getWidth(), kbH);
    const int blackH = kbH * 62 / 100;
    // White keys go first and black ones second, so where the least width of 1 pixel makes
    // neighbours overlap, the black key stays on top.
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 0; k < 128; ++k)
        {
            const bool black = isBlackKey (k);
            if (black != (pass == 1))
                continue;
            const int zone = cover[(size_t) k];
            juce::Colour fill (black ? 0xff0c1018 : 0xffbec8d8);
            if (zone >= 0)
            {
                const auto base = zoneColour (engine->layerZones[(size_t) zone]);
                const bool focused = zone == focusedZone;
                if (black)
                    fill = focused ? lightened (scaled (base, 20, 33), 20, 27) : scaled (base, 20, 33);
                else
                {
                    // A white key takes just the zone's hue; the fixed low saturation and high
                    // brightness keep it pale whatever the zone's own colour is.
                    fill = juce::Colour::fromHSV (base.getHue(), 0.3f, 0.88f, 1.0f);
                    if (focused)
                        fill = lightened (fill, 10, 13);
                }
            }
            const int x = keyX (k), w = juce::jmax (1, keyX (k + 1) - x), h = black ? blackH : kbH;
            g.setColour (fill);
            g.fillRect (x, top, w, h);
            g.setColour (juce::Colour (black ? 0xff080a10 : 0xff364050));
            g.drawRect (x, top, w, h, 1);
        }

    // The focused index may be -1 or past the end of the zones, so both bounds are tested before
    // it is used.
    if (engine != nullptr && focusedZone >= 0 && (size_t) focusedZone < engine->layerZones.size())
    {
        const int root = juce::jlimit (0, 127, rootOf (engine->layerZones[(size_t) focusedZone]));
        // The bar sits midway between this key's left edge and the next one's, so for root 127
        // keyX is asked for 128.
        const int cx = (keyX (root) + keyX (root + 1)) / 2;
        g.setColour (juce::Colour (0xffcc7700));
        g.fillRect (cx - 1, top, 3, blackH);
        g.setColour (juce::Colours::white);
        g.setFont (9.5f);
        g.drawText ("R", cx - 5, top, 10, blackH, juce::Justification::centred, false);
    }

    // The octave names stand on plates of the white keys' colour: the keys under them are striped
    // by their borders and tinted by the zones.
    const juce::Font names (10.0f);
    g.setFont (names);
    auto plate = [&] (int k)
    {
        return juce::Rectangle<int> (keyX (k) + 1, top + blackH + 1,
                                     (int) std::ceil (names.getStringWidthFloat (SampleMapping::noteName (k))) + 6,
                                     juce::jmax (0, kbH - blackH - 1));
    };
    g.setColour (juce::Colour (0xffbec8d8));
    // The plates are all filled before a name is drawn, so a plate that reaches toward the next
    // octave can't cover that octave's name.
    for (int k = 0; k <= 120; k += 12)
        g.fillRect (plate (k));
    g.setColour (juce::Colour (0xff2a3444));
    for (int k = 0; k <= 120; k += 12)
        g.drawText (SampleMapping::noteName (k), plate (k), juce::Justification::centred, false);
}
