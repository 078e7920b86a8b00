/*
 * Builds an ADSR outline as a path and paints it over an inset box with a dashed sustain line.
 * Both functions take the outer area and derive the same inner rectangle from it, so the dashed
 * line and the plateau meet.
 */
#include "ui/synth/EnvelopeSketch.h"
#include "ui/style/Palette.h"

namespace EnvelopeSketch
{
namespace
{
struct Inner
{
    float x0, top, iw, ih;
};

Inner inner (juce::Rectangle<float> a)
{
    return { a.getX() + 6.0f, a.getY() + 6.0f, juce::jmax (0.0f, a.getWidth() - 12.0f), juce::jmax (0.0f, a.getHeight() - 12.0f) };
}
} // namespace

juce::Path shape (juce::Rectangle<float> area, float attack, float decay, float sustain, float release)
{
    const auto in = inner (area);
    // The square root widens short times: an attack of 0.1 s over 10 s gives 0.1 of a ramp's room,
    // where a linear scale would give 0.01.
    const auto part = [] (float t, float over) { return juce::jlimit (0.03f, 1.0f, std::sqrt (juce::jmax (0.0f, t) / over)); };
    const float unit = 0.28f * in.iw;
    const float wa = part (attack, 10.0f) * unit, wd = part (decay, 10.0f) * unit, wr = part (release, 15.0f) * unit;
    // The plateau takes 0.6 of the width left over. With all ramps at full length they use 0.84 of
    // the inner width and the plateau 0.084, so the shape ends at 0.924, inside the right margin.
    const float hold = 0.6f * juce::jmax (in.iw - wa - wd - wr - 0.02f * in.iw, 0.12f * in.iw);
    const float bottom = in.top + in.ih;
    const float ys = bottom - juce::jlimit (0.0f, 1.0f, sustain) * in.ih;
    juce::Path p;
    p.startNewSubPath (in.x0, bottom);
    p.lineTo (in.x0 + wa, in.top);
    p.lineTo (in.x0 + wa + wd, ys);
    p.lineTo (in.x0 + wa + wd + hold, ys);
    p.lineTo (in.x0 + wa + wd + hold + wr, bottom);
    return p;
}

void draw (juce::Graphics& g, juce::Rectangle<int> area, float attack, float decay, float sustain, float release)
{
    if (area.getWidth() < 1 || area.getHeight() < 1)
        return;
    const auto a = area.toFloat();
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (a, 4.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (a.getX() + 0.5f, a.getY() + 0.5f, juce::jmax (0.0f, a.getWidth() - 1.0f),
                            juce::jmax (0.0f, a.getHeight() - 1.0f), 4.0f, 1.0f);

    const auto in = inner (a);
    const float ys = in.top + in.ih - juce::jlimit (0.0f, 1.0f, sustain) * in.ih;
    if (in.iw >= 0.1f)
    {
        const float dashes[] = { 3.0f, 3.0f };
        g.setColour (SynthUI::HANDLE);
        g.drawDashedLine ({ in.x0, ys, in.x0 + in.iw, ys }, dashes, 2, 1.0f);
    }
    // shape() applies the margin itself, so it gets the outer rectangle. Only the copy is closed
    // for the fill; the stroked path stays open and draws no line along the bottom.
    const auto path = shape (a, attack, decay, sustain, release);
    auto closed = path;
    closed.closeSubPath();
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x1f));
    g.fillPath (closed);
    g.setColour (SynthUI::ACCENT);
    g.strokePath (path, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
}
} // namespace EnvelopeSketch
