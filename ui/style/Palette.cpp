#include "ui/style/Palette.h"

namespace SynthUI
{
juce::Colour PAGE { 0xFF10101E }, CARD { 0xFF18182C }, INSET { 0xFF131322 }, BORDER { 0xFF2A2A44 },
    TRACK { 0xFF24243B }, HANDLE { 0xFF3D3D5F }, ACCENT { 0xFFE8922A }, ACCENT_DIM { 0xFF8A5A1E },
    TEXT_HI { 0xFFF1F5F9 }, TEXT_MID { 0xFF94A3B8 }, TEXT_LO { 0xFF778699 };
} // namespace SynthUI

namespace DS
{
juce::Colour BG0 { 0xFF191919 }, BG1 { 0xFF222222 }, BG2 { 0xFF1C1C1C }, BORDER { 0xFF3A3A3A },
    BORDER2 { 0xFF4A4A4A }, ACCENT { 0xFFD67D00 }, ACCENT_DIM { 0xFF885500 }, TEXT_HI { 0xFFFFFFFF },
    TEXT_MID { 0xFFAAAAAA }, TEXT_LO { 0xFF929292 }, TAB_ON { 0xFF2A2A2A }, TAB_OFF { 0xFF1C1C1C };
} // namespace DS

juce::Colour PotardMorlix::Couleur::piste { 0xFF222329 };
juce::Colour PotardMorlix::Couleur::degradeHaut { 0xFF2E303D };
juce::Colour PotardMorlix::Couleur::degradeBas { 0xFF17181C };
juce::Colour PotardMorlix::Couleur::trait { 0xFF22242B };
juce::Colour PotardMorlix::Couleur::vif { 0xFFE4E3E8 };

namespace
{
/** The colour with its alpha byte multiplied by f (rounded, at most 255). */
juce::Colour fois (juce::Colour c, float f)
{
    const int a = juce::jlimit (0, 255, juce::roundToInt ((float) c.getAlpha() * f));
    return c.withAlpha ((juce::uint8) a);
}

void arc (juce::Graphics& g, float cx, float cy, float r, float from, float to, float thickness, juce::Colour c)
{
    juce::Path p;
    p.addCentredArc (cx, cy, r, r, 0.0f, from, to, true);
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

void PotardMorlix::dessiner (juce::Graphics& g, int x, int y, int width, int height, float pos,
                             float a0, float a1, bool enabled)
{
    const float R = (float) juce::jmin (width, height) / 2.0f;
    if (R < 5.0f)
        return;
    const float cx = (float) x + (float) width / 2.0f, cy = (float) y + (float) height / 2.0f;
    const float k = R / 34.0f;
    const float f = enabled ? 1.0f : 0.35f;
    // The ring's glow is the widest stroke: the ring's radius leaves room for half of it, so the
    // ring is never cut flat by the knob's bounds.
    const float glow = juce::jmax (2.5f, 5.4f * k);
    const float ra = juce::jmin (32.3f * k, R - glow / 2.0f - 1.0f), t = juce::jmax (1.5f, 3.4f * k);

    arc (g, cx, cy, ra, a0, a1, t, fois (Couleur::piste, f));
    const float av = a0 + pos * (a1 - a0);
    if (pos > 0.001f)
    {
        arc (g, cx, cy, ra, a0, av, glow, fois (Couleur::vif.withAlpha ((juce::uint8) 0x1A), f));
        arc (g, cx, cy, ra, a0, av, t, fois (Couleur::vif, f));
    }

    const float shadowAlpha = 0.251f * f;
    const juce::uint8 sa = shadowAlpha <= 0.0f ? 0 : shadowAlpha >= 1.0f ? 255 : (juce::uint8) juce::roundToInt (shadowAlpha * 255.0f);
    g.setColour (juce::Colours::black.withAlpha (sa));
    g.fillEllipse (cx - 28.0f * k, cy - 28.0f * k, 56.0f * k, 56.0f * k);

    g.setGradientFill (juce::ColourGradient (fois (Couleur::degradeHaut, f), cx, cy - 24.0f * k,
                                             fois (Couleur::degradeBas, f), cx + 26.0f * k, cy, false));
    g.fillEllipse (cx - 26.0f * k, cy - 26.0f * k, 52.0f * k, 52.0f * k);

    g.setColour (fois (Couleur::trait, f));
    g.drawEllipse (cx - 25.5f * k, cy - 25.5f * k, 51.0f * k, 51.0f * k, 1.0f);

    const float s = std::sin (av), c = std::cos (av);
    juce::Path pointer;
    pointer.startNewSubPath (cx + 1.77f * k * s, cy - 1.77f * k * c);
    pointer.lineTo (cx + 22.79f * k * s, cy - 22.79f * k * c);
    g.setColour (fois (Couleur::vif, f));
    g.strokePath (pointer, juce::PathStrokeType (juce::jmax (1.5f, 2.5f * k), juce::PathStrokeType::curved,
                                                 juce::PathStrokeType::rounded));
}

namespace DS
{
bool isLight()
{
    return BG0.getPerceivedBrightness() >= 0.5f;
}

juce::Colour onStyle (juce::Colour dark)
{
    if (! isLight())
        return dark;
    return juce::Colour::fromHSV (dark.getHue(), dark.getSaturation() * 0.1f, 1.0f - dark.getBrightness(), dark.getFloatAlpha());
}
} // namespace DS
