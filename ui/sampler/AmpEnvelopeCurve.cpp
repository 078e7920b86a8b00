/*
 * Turns five envelope values into six pixel points and draws or hit-tests them. plot() cuts the
 * paddings out of `area`, scale() derives the pixels per root second, points() combines both into
 * the polyline, and paint() and handleAt() work from those points. The factor `k` is passed in
 * rather than worked out here, so a hit matches the picture only when both calls get the same `k`.
 * paint() hands its plot and points on to the ruler and the bubble, which keeps the three aligned.
 * Nothing is stored between calls apart from `area` and `large`.
 */
#include "ui/sampler/AmpEnvelopeCurve.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/style/SynthUI.h"
#include <cmath>

// The left and top paddings are capped by the area and the right and bottom ones by what is then
// left, so `usable` and `plotH` reach 0 but not below. A compact area of 300 by 120 gives usable =
// 300 - 14 - 14 = 272 and plotH = 120 - 10 - 22 = 88; one 20 wide gives paddings of 14 and 6 and
// usable = 0.
AmpEnvelopeCurve::Plot AmpEnvelopeCurve::plot() const
{
    Plot p {};
    p.cx = (float) area.getX();
    p.cy = (float) area.getY();
    p.cw = (float) area.getWidth();
    p.ch = (float) area.getHeight();
    p.leftPad = juce::jmin (p.cw, large ? 44.0f : 14.0f);
    p.topPad = juce::jmin (p.ch, large ? 18.0f : 10.0f);
    const float rightPad = juce::jmin (p.cw - p.leftPad, large ? 18.0f : 14.0f);
    const float bottomPad = juce::jmin (p.ch - p.topPad, large ? 36.0f : 22.0f);
    p.x0 = p.cx + p.leftPad;
    p.yTop = p.cy + p.topPad;
    p.usable = p.cw - p.leftPad - rightPad;
    p.plotH = p.ch - p.topPad - bottomPad;
    p.baseline = p.yTop + p.plotH;
    p.xEnd = p.x0 + p.usable;
    return p;
}

// Taking the longer of the two envelopes lets the curve and the ghost share one scale, so their
// lengths compare directly. With usable = 272, attack 0.01 s, hold 0, decay 0.25 s and release
// 0.16 s, the roots sum to 0.1 + 0 + 0.5 + 0.4 = 1, so k = 228.48.
float AmpEnvelopeCurve::scale (const Values& v, const Values* ghost) const
{
    auto root = [] (float t) { return std::sqrt (juce::jmax (0.0f, t)); };
    float total = root (v.attack) + root (v.hold) + root (v.decay) + root (v.release);
    if (ghost != nullptr)
        total = juce::jmax (total, root (ghost->attack) + root (ghost->hold) + root (ghost->decay) + root (ghost->release));
    // The 0.05 floor avoids a division by zero when all times are 0, and keeps very short
    // envelopes from being stretched over the whole plot.
    return juce::jmax (1.0f, plot().usable * 0.84f / juce::jmax (total, 0.05f));
}

// Each x builds on the one before, so the points never run backwards; a negative time counts as 0
// and makes two neighbours share an x.
std::array<juce::Point<float>, 6> AmpEnvelopeCurve::points (const Values& v, float k) const
{
    const auto p = plot();
    auto root = [] (float t) { return std::sqrt (juce::jmax (0.0f, t)); };
    const float xA = p.x0 + root (v.attack) * k, xH = xA + root (v.hold) * k, xD = xH + root (v.decay) * k;
    const float yS = p.levels().y (v.sustain);
    // Sustain has no duration, so its segment takes a fixed 16 % of the plot, the share scale()
    // leaves free. At 272 px that is 43.52, which with the 228.48 of the timed segments ends the
    // longer envelope exactly at xEnd.
    const float xS = xD + 0.16f * p.usable, xR = xS + root (v.release) * k;
    return { { { p.x0, p.baseline }, { xA, p.yTop }, { xH, p.yTop }, { xD, yS }, { xS, yS }, { xR, p.baseline } } };
}

void AmpEnvelopeCurve::paint (juce::Graphics& g, const Values& v, const Values* ghost, bool layerMode, float k, int hovered,
                              int dragged) const
{
    if (area.isEmpty())
        return;
    const auto p = plot();
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (area.toFloat(), 5.0f);

    const float levels[3] = { 1.0f, 0.5f, 0.0f };
    const char* const levelTexts[3] = { "100 %", "50 %", "0" };
    for (int i = 0; i < 3; ++i)
    {
        // The line is rounded to a whole pixel row so that its 1 px height stays crisp; the label
        // below uses the unrounded level.
        const int y = juce::roundToInt (p.levels().y (levels[i]));
        if (p.usable > 0.0f)
        {
            g.setColour (i == 1 ? SynthUI::BORDER.withAlpha ((juce::uint8) 0x99) : SynthUI::BORDER);
            g.fillRect (juce::Rectangle<float> (p.x0, (float) y, p.usable, 1.0f));
        }
        if (large)
        {
            g.setFont (juce::Font (juce::Font::getDefaultMonospacedFontName(), 10.5f, juce::Font::plain));
            g.setColour (SynthUI::TEXT_LO);
            g.drawText (levelTexts[i], juce::Rectangle<float> (p.cx, p.levels().y (levels[i]) - 7.0f, p.leftPad - 8.0f, 14.0f),
                        juce::Justification::centredRight, false);
        }
    }

    auto polyline = [] (const std::array<juce::Point<float>, 6>& pts)
    {
        return CurveEditor::through ((int) pts.size(), [&pts] (int i) { return pts[(size_t) i]; });
    };

    // The ghost is drawn before the live curve, which therefore lies on top where they cross. Both
    // use the same `k`.
    if (layerMode && ghost != nullptr)
    {
        const auto gp = points (*ghost, k);
        juce::Path dashed;
        const float dashes[2] = { 4.0f, 4.0f };
        juce::PathStrokeType stroke (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
        stroke.createDashedStroke (dashed, polyline (gp), dashes, 2);
        g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0x8C));
        g.fillPath (dashed);
        const float end = gp[5].x;
        // The label goes left of the ghost's end when it would pass the plot's right edge. With
        // end = 280 and xEnd = 286, 310 > 286, so its box runs from 246 to 274.
        const bool labelLeft = end + 30.0f > p.xEnd;
        g.setFont (SynthUI::captionFont());
        g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0xCC));
        g.drawText ("SF2", juce::Rectangle<float> (labelLeft ? end - 34.0f : end + 6.0f, p.baseline - 18.0f, 28.0f, 12.0f),
                    labelLeft ? juce::Justification::centredRight : juce::Justification::centredLeft, false);
    }

    const auto c = layerMode ? SynthUI::ACCENT : SynthUI::TEXT_MID;
    const auto pts = points (v, k);
    auto courbe = polyline (pts);
    // The fill goes under the stroke, at about 16 % opacity in layer mode and 8 % otherwise.
    g.setColour (c.withAlpha ((juce::uint8) (layerMode ? 0x29 : 0x14)));
    g.fillPath (CurveEditor::areaUnder (courbe, pts[0].x, pts[5].x, p.baseline));
    g.setColour (layerMode ? c : c.withAlpha ((juce::uint8) 191));
    g.strokePath (courbe, juce::PathStrokeType (2.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));

    paintRuler (g, p, v, pts);

    // Pairs of handle number and index into the points. The start (0) and the sustain end (4) have
    // no handle, which is why handle 3 maps to point 5.
    const std::pair<int, size_t> handles[4] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 5 } };
    for (auto [handle, point] : handles)
    {
        // A hold this short leaves its point on or close to the attack peak, so the handle is left
        // out. handleAt() and paintBubble() use the same 0.0005 s limit; the three must change
        // together, or an unseen handle could be grabbed.
        if (handle == 1 && v.hold < 0.0005f)
            continue;
        const bool vif = handle == hovered || handle == dragged;
        CurveEditor::paintHandle (g, pts[point], vif ? 14.0f : 10.0f, layerMode && vif ? SynthUI::ACCENT : SynthUI::INSET, c, 2.0f);
    }
    // The dragged handle wins over the hovered one, so the bubble stays with the drag even when
    // the pointer passes another handle.
    paintBubble (g, p, v, pts, dragged >= 0 ? dragged : hovered);
}

void AmpEnvelopeCurve::paintRuler (juce::Graphics& g, const Plot& p, const Values& v,
                                   const std::array<juce::Point<float>, 6>& pts) const
{
    // The strip must fit in the bottom padding plot() reserves: 18 + 2 px of the compact 22 leaves
    // 2 px under the baseline, 24 + 2 of the large 36 leaves 10.
    const float sh = large ? 24.0f : 18.0f;
    g.setColour (SynthUI::CARD.withAlpha ((juce::uint8) 0x59));
    g.fillRect (juce::Rectangle<float> (p.cx + 1.0f, p.cy + p.ch - sh - 2.0f, p.cw - 2.0f, sh));
    const float stripY = p.cy + p.ch - sh - 2.0f, tickH = sh - 1.0f;
    auto tick = [&] (float x)
    {
        if (tickH > 0.0f)
        {
            g.setColour (SynthUI::BORDER);
            g.fillRect (juce::Rectangle<float> ((float) juce::roundToInt (x), stripY, 1.0f, tickH));
        }
    };
    tick (pts[0].x);

    // Neighbouring segments share a boundary, so one tick at the start and one at the end of each
    // visible segment mark them all.
    const struct { const char* letter; float from, to; juce::String value; } segments[5] = {
        { "A", pts[0].x, pts[1].x, ADSREditor::texteTemps (v.attack) },
        { "H", pts[1].x, pts[2].x, ADSREditor::texteTemps (v.hold) },
        { "D", pts[2].x, pts[3].x, ADSREditor::texteTemps (v.decay) },
        { "S", pts[3].x, pts[4].x, ADSREditor::percentText (v.sustain) },
        { "R", pts[4].x, pts[5].x, ADSREditor::texteTemps (v.release) },
    };
    const float fh = large ? 11.5f : 11.0f;
    const juce::Font letterFont (fh, juce::Font::bold);
    const juce::Font valueFont = SynthUI::valueFont().withHeight (fh);
    // A segment too narrow for its letter and value at the usual size shows both at 9 px before it
    // falls back to the letter alone.
    const juce::Font smallLetterFont (9.0f, juce::Font::bold);
    const juce::Font smallValueFont = SynthUI::valueFont().withHeight (9.0f);
    for (const auto& seg : segments)
    {
        const float width = seg.to - seg.from;
        // An empty segment gets neither tick nor text; its boundary coincides, within a pixel,
        // with one already marked.
        if (width < 1.0f)
            continue;
        tick (seg.to);
        // The room needed is letter, 5 px gap, value and 10 px of margin. With a letter of 8 and a
        // value of 30 that is 53 px: a segment of 60 keeps the usual fonts, one of 50 switches to
        // the small ones and is measured again below.
        const bool small = width < letterFont.getStringWidthFloat (seg.letter) + 5.0f + valueFont.getStringWidthFloat (seg.value) + 10.0f;
        const auto& lf = small ? smallLetterFont : letterFont;
        const auto& vf = small ? smallValueFont : valueFont;
        const float wL = lf.getStringWidthFloat (seg.letter), wV = vf.getStringWidthFloat (seg.value);
        if (width >= wL + 5.0f + wV + 10.0f)
        {
            // Centres letter, gap and value as one group: from 100 to 160 with widths 8 and 30, gx
            // = 130 - 21.5 = 108.5.
            const float gx = seg.from + width / 2.0f - (wL + 5.0f + wV) / 2.0f;
            g.setFont (lf);
            g.setColour (SynthUI::TEXT_MID);
            g.drawText (seg.letter, juce::Rectangle<float> (gx, stripY, wL + 1.0f, tickH), juce::Justification::centredLeft, false);
            g.setFont (vf);
            g.setColour (SynthUI::TEXT_HI);
            g.drawText (seg.value, juce::Rectangle<float> (gx + wL + 5.0f, stripY, wV + 2.0f, tickH),
                        juce::Justification::centredLeft, false);
        }
        else if (width >= 12.0f)
        {
            g.setFont (letterFont);
            g.setColour (SynthUI::TEXT_MID);
            g.drawText (seg.letter, juce::Rectangle<float> (seg.from, stripY, width, tickH), juce::Justification::centred, false);
        }
    }
}

void AmpEnvelopeCurve::paintBubble (juce::Graphics& g, const Plot& p, const Values& v,
                                    const std::array<juce::Point<float>, 6>& pts, int hb) const
{
    // No bubble for -1, nor for a hold whose handle is not drawn.
    if (hb < 0 || (hb == 1 && v.hold < 0.0005f))
        return;
    juce::String text;
    juce::Point<float> at;
    switch (hb)
    {
        case 0: text = "A " + ADSREditor::texteTemps (v.attack); at = pts[1]; break;
        case 1: text = "H " + ADSREditor::texteTemps (v.hold); at = pts[2]; break;
        // This handle stands for two values, the end of the decay and the sustain level, so the
        // bubble shows both.
        case 2:
            text = "D " + ADSREditor::texteTemps (v.decay) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 S "))
                   + ADSREditor::percentText (v.sustain);
            at = pts[3];
            break;
        default: text = "R " + ADSREditor::texteTemps (v.release); at = pts[5]; break;
    }
    const auto font = SynthUI::valueFont();
    const float bw = font.getStringWidthFloat (text) + 16.0f, bh = 22.0f;
    float bx = at.x - bw / 2.0f;
    // Keeps the bubble 2 px inside the area. In an area from 0 to 300, a bubble 80 wide over x =
    // 290 moves from 250 to 218, and over x = 20 from -20 to 2.
    bx = bx < p.cx + 2.0f ? p.cx + 2.0f : juce::jmin (bx, p.cx + p.cw - bw - 2.0f);
    // The bubble sits 12 px above its point by default (22 high, so 34 up) and moves 12 px below
    // when it still ends above the baseline. The release point lies on the baseline, so its bubble
    // stays above.
    float by = at.y - 34.0f;
    if (hb < 3 && at.y + 12.0f + bh <= p.baseline)
        by = at.y + 12.0f;
    const juce::Rectangle<float> box (bx, by, bw, bh);
    g.setColour (SynthUI::TEXT_HI);
    g.fillRoundedRectangle (box, 4.0f);
    g.setFont (font);
    g.setColour (SynthUI::PAGE);
    g.drawText (text, box, juce::Justification::centred, false);
}

int AmpEnvelopeCurve::handleAt (juce::Point<float> position, const Values& v, float k) const
{
    // The area is tested first, so a point that runs past the edge can't be grabbed from outside.
    const juce::Point<int> q ((int) position.x, (int) position.y);
    if (! area.contains (q))
        return -1;
    const auto pts = points (v, k);
    auto pres = [&] (size_t i) { return position.getDistanceFrom (pts[i]) <= 9.0f; };
    // The order decides when several points lie within 9 px. With hold and decay at 0 and sustain
    // at 1, points 1, 2 and 3 coincide and handle 2 is returned.
    if (pres (3)) return 2;
    if (pres (1)) return 0;
    if (v.hold >= 0.0005f && pres (2)) return 1;
    if (pres (5)) return 3;
    return -1;
}
