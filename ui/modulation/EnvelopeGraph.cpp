/*
 * Shows an envelope as a curve with draggable points and writes drags back into its atomic fields.
 * The stage times and the sustain level are turned into pixel positions afresh before each hit
 * test, drag and paint, because the data can change between them. Pressing picks a handle,
 * dragging stores a clamped value and then calls onChange, and releasing lets go. The time axis
 * grows with the stages, so a drag also rescales the plot it moves in. Without data only the
 * background and grid are drawn.
 */
#include "ui/modulation/EnvelopeGraph.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace
{
// The point halfway along the quadratic curve, a quarter of each end plus half the control point,
// so the handle sits on the line drawn. The control formula must stay the same as in control().
// From (0, 100) to (100, 0), c = 0 gives (50, 50) and c = 1 gives (50, 72.5).
juce::Point<float> curveMiddle (juce::Point<float> a, juce::Point<float> b, float c)
{
    const juce::Point<float> ctrl { (a.x + b.x) * 0.5f, a.y + (0.5f - 0.45f * c) * (b.y - a.y) };
    return a * 0.25f + ctrl * 0.5f + b * 0.25f;
}

juce::Point<float> control (juce::Point<float> a, juce::Point<float> b, float c)
{
    // For c from -1 to 1 the factor runs from 0.95 to 0.05, so the control point stays between the
    // heights of the two ends and the curve does not overshoot them.
    return { (a.x + b.x) * 0.5f, a.y + (0.5f - 0.45f * c) * (b.y - a.y) };
}

void capAt (std::atomic<float>& f, float v, float lo, float hi) { f.store (juce::jlimit (lo, hi, v)); }
} // namespace

float EnvelopeGraph::totalSeconds() const noexcept
{
    // The 18 percent leaves room to the right for pulling a stage longer; the 0.02 keeps the
    // divisor above zero when the stages are all 0. Stages adding up to 0.9 s give 1.082 s.
    // Callers check `data` first.
    return 1.18f * (data->attack.load() + data->hold.load() + data->decay.load() + data->release.load()) + 0.02f;
}

juce::Rectangle<float> EnvelopeGraph::plotArea() const
{
    // A component narrower or lower than the margins gives a size of 0, not a negative one.
    return { 6.0f, 6.0f, (float) juce::jmax (0, getWidth() - 12), (float) juce::jmax (0, getHeight() - 12) };
}

void EnvelopeGraph::computePoints (const juce::Rectangle<float>& area)
{
    if (data == nullptr)
        return;
    const float x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const float total = totalSeconds();
    // Time runs to the right over the total; level is flipped, as y grows downward: 1 is the top
    // edge, 0 the bottom.
    auto at = [&] (float t, float v) { return juce::Point<float> { x + t / total * w, y + h - v * h }; };
    const float a = data->attack.load(), ho = data->hold.load(), d = data->decay.load(), r = data->release.load();
    // In order: start, peak, end of hold, sustain, end of release. The indices double as the drag
    // codes 1 to 4.
    points = { at (0.0f, 0.0f), at (a, 1.0f), at (a + ho, 1.0f), at (a + ho + d, data->sustain.load()),
               at (a + ho + d + r, 0.0f) };
    // The hold is a straight line, so points 1 to 2 have no curve handle.
    curveHandles = { curveMiddle (points[0], points[1], data->atkCurve.load()),
                     curveMiddle (points[2], points[3], data->decCurve.load()),
                     curveMiddle (points[3], points[4], data->relCurve.load()) };
}

int EnvelopeGraph::hitTest (juce::Point<float> p) const
{
    // Curve handles come before points, and the first match wins, not the nearest. The sum relies
    // on the three curve codes being consecutive, in the order attack, decay, release.
    for (int i = 0; i < 3; ++i)
        if (p.getDistanceFrom (curveHandles[(size_t) i]) < 9.0f)
            return attackCurve + i;
    // Starts at 1, since the curve's start is fixed and cannot be dragged.
    for (int i = 1; i <= 4; ++i)
        if (p.getDistanceFrom (points[(size_t) i]) < 11.0f)
            return i;
    return none;
}

void EnvelopeGraph::mouseMove (const juce::MouseEvent& e)
{
    computePoints (plotArea());
    const int h = hitTest (e.position);
    // Repaints only when another handle comes under the mouse, not at each move.
    if (h != hoverIndex)
    {
        hoverIndex = h;
        repaint();
    }
}

void EnvelopeGraph::mouseExit (const juce::MouseEvent&)
{
    dragIndex = none;
    hoverIndex = none;
    repaint();
}

void EnvelopeGraph::mouseDown (const juce::MouseEvent& e)
{
    computePoints (plotArea());
    dragIndex = hitTest (e.position);
    // The reference for curve drags, which add up differences between mouse positions.
    lastMouse = e.position;
    if (dragIndex != none)
        repaint();
}

void EnvelopeGraph::mouseUp (const juce::MouseEvent&)
{
    dragIndex = none;
    repaint();
}

void EnvelopeGraph::mouseDrag (const juce::MouseEvent& e) { dragTo (e.position); }

// Curves are dragged relative to the last position, points to the absolute mouse position. Stages
// are stored as lengths, so changing one carries the later points along.
void EnvelopeGraph::dragTo (juce::Point<float> m)
{
    if (dragIndex == none || data == nullptr)
        return;
    const auto area = plotArea();
    const float w = area.getWidth(), h = area.getHeight();
    // A plot without area gives no scale to drag against.
    if (w <= 0.0f || h <= 0.0f)
        return;
    computePoints (area);

    if (dragIndex >= attackCurve)
    {
        auto& curve = dragIndex == attackCurve ? data->atkCurve : dragIndex == decayCurve ? data->decCurve : data->relCurve;
        // Needs the three curve settings to lie next to each other in the table, in the order of
        // the drag codes.
        const auto& row = ModEnvData::settings[ModEnvData::atkCurveSetting + (size_t) (dragIndex - attackCurve)];
        // Dragging up raises the curve value, by 2.2 over the full height: 10 pixels in a plot 100
        // high add 0.22.
        capAt (curve, curve.load() + (m.y - lastMouse.y) / h * -2.2f, (float) row.minimum, (float) row.maximum);
        // Moves on even when the value is at its limit, so turning back takes effect at once.
        lastMouse.y = m.y;
    }
    else
    {
        // Taken before the store, so the mouse is read on the current scale: with a width of 200
        // and a total of 1.082, x = 106 gives 0.541 s.
        const float total = totalSeconds();
        const float t = juce::jlimit (0.0f, total, (m.x - 6.0f) / w * total);
        switch (dragIndex)
        {
            case 1: capAt (data->attack, t, 0.0f, 15.0f); break;
            // The length is what remains after the earlier stages: t = 0.541 with an attack of 0.1
            // gives 0.441. Left of the attack point the result is negative and becomes 0.
            case 2: capAt (data->hold, t - data->attack.load(), 0.0f, 5.0f); break;
            case 3:
                capAt (data->decay, t - data->attack.load() - data->hold.load(), 0.0f, 15.0f);
                // The reverse of the level mapping: y = 36 in a plot 100 high gives 0.7.
                capAt (data->sustain, (6.0f + h - m.y) / h, 0.0f, 1.0f);
                break;
            case 4:
                capAt (data->release, t - data->attack.load() - data->hold.load() - data->decay.load(), 0.0f, 15.0f);
                break;
            default: break;
        }
    }
    repaint();
    if (onChange)
        onChange();
}

void EnvelopeGraph::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    const auto area = plotArea();
    const float w = area.getWidth(), h = area.getHeight();

    g.setColour (DS::onStyle (juce::Colour (0xff0a0806)));
    g.fillRoundedRectangle (0.0f, 0.0f, W, H, 4.0f);

    g.setColour (DS::onStyle (juce::Colour (0xff1a1007)));
    // Cutting to whole pixels keeps the one-pixel grid lines sharp.
    if (w > 0.0f)
        for (int k = 1; k <= 3; ++k)
            g.fillRect (6.0f, (float) (int) (h * (float) k / 4.0f + 6.0f), w, 1.0f);
    if (h > 0.0f)
        for (int k = 1; k <= 7; ++k)
            g.fillRect ((float) (int) (w * (float) k / 8.0f + 6.0f), 6.0f, 1.0f, h);

    // The two frame lines: full level and zero level.
    g.setColour (DS::onStyle (juce::Colour (0xff2a1a0a)));
    if (w > 0.0f)
    {
        g.fillRect (6.0f, 6.0f, w, 1.0f);
        g.fillRect (6.0f, (float) (int) (h + 6.0f), w, 1.0f);
    }

    if (data == nullptr)
        return;

    computePoints (area);
    const auto& p = points;
    const float curves[3] = { data->atkCurve.load(), data->decCurve.load(), data->relCurve.load() };

    juce::Path outline;
    outline.startNewSubPath (p[0]);
    outline.quadraticTo (control (p[0], p[1], curves[0]), p[1]);
    outline.lineTo (p[2]);
    outline.quadraticTo (control (p[2], p[3], curves[1]), p[3]);
    outline.quadraticTo (control (p[3], p[4], curves[2]), p[4]);

    juce::Path fill (outline);
    // Runs down to the zero line and back along it, so that the area under the curve can be
    // filled; the outline itself stays open.
    fill.lineTo (p[4].x, 6.0f + h);
    fill.lineTo (6.0f, 6.0f + h);
    fill.closeSubPath();
    g.setGradientFill (juce::ColourGradient (DS::ACCENT.withAlpha ((juce::uint8) 0x38), 6.0f, 6.0f,
                                             DS::ACCENT.withAlpha ((juce::uint8) 0x0a), 6.0f, 6.0f + h, false));
    g.fillPath (fill);

    g.setColour (DS::ACCENT);
    g.strokePath (outline, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The stage letters name the curve's parts, in the accent, faded.
    g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0x8c));
    g.setFont (juce::Font (8.5f, juce::Font::bold));
    // Letters stand midway through their stage. Sustain has no length on the time axis, so its
    // letter goes 10 pixels to the right of its point.
    const std::pair<const char*, float> letters[] = { { "A", (p[0].x + p[1].x) / 2 }, { "H", (p[1].x + p[2].x) / 2 },
                                                      { "D", (p[2].x + p[3].x) / 2 }, { "S", p[3].x + 10 },
                                                      { "R", (p[3].x + p[4].x) / 2 } };
    for (auto [text, cx] : letters)
        g.drawText (text, (int) cx - 10, 8, 20, 12, juce::Justification::centred, false);

    auto brighter = [] (juce::Colour c)
    {
        // Divides the distance to white by 1.4: 55 is 200 away, which shrinks to 142 and gives
        // 113; 255 stays 255.
        auto up = [] (juce::uint8 v) { return (juce::uint8) (255 - (int) ((255 - v) / 1.4)); };
        return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()), c.getAlpha());
    };
    for (int i = 0; i < 3; ++i)
    {
        const int idx = attackCurve + i;
        const auto c = curveHandles[(size_t) i];
        // Being dragged outranks being hovered, for the size here and the opacity below.
        const float s = dragIndex == idx ? 6.5f : hoverIndex == idx ? 5.5f : 4.5f;
        juce::Path d;
        d.startNewSubPath (c.x, c.y - s);
        d.lineTo (c.x + s, c.y);
        d.lineTo (c.x, c.y + s);
        d.lineTo (c.x - s, c.y);
        d.closeSubPath();
        const auto alpha = dragIndex == idx ? DS::ACCENT.getAlpha() : hoverIndex == idx ? (juce::uint8) 230 : (juce::uint8) 128;
        g.setColour (brighter (DS::ACCENT).withAlpha (alpha));
        g.fillPath (d);
        g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0xb2));
        g.strokePath (d, juce::PathStrokeType (0.8f));
    }

    // The same four points as in hitTest, drawn after the diamonds and so on top of them.
    for (int i = 1; i <= 4; ++i)
    {
        const auto c = p[(size_t) i];
        const bool dragged = dragIndex == i;
        const float r = dragged ? 7.0f : hoverIndex == i ? 6.0f : 5.0f;
        g.setColour (dragged ? DS::ACCENT : juce::Colour (0xe6ffffff));
        g.fillEllipse (c.x - r, c.y - r, 2 * r, 2 * r);
        g.setColour (dragged ? DS::ACCENT.withAlpha ((juce::uint8) 0xff) : DS::ACCENT.withAlpha ((juce::uint8) 0xb2));
        g.drawEllipse (c.x - r, c.y - r, 2 * r, 2 * r, 1.5f);
    }

    g.setColour (DS::ACCENT.withAlpha ((juce::uint8) 0x26));
    g.drawRoundedRectangle (0.5f, 0.5f, W - 1.0f, H - 1.0f, 4.0f, 0.8f);
}
