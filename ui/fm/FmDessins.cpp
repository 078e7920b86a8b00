/*
 * Draws algorithm diagrams and envelope curves, from small thumbnails to the detailed map.
 * dessinerAlgo reads the algorithm's bit masks, has geometry scale and place the six boxes, then
 * paints links, output bus, feedback loop and boxes in that order, so later parts lie over earlier
 * ones. In a detailed map with parameters each box also gets a readout, a level bar and an
 * envelope, shaped by formeEnv and painted by dessinerEnv. Nothing is kept from one call to the
 * next.
 */
#include "ui/fm/FmDessins.h"
#include "engines/fm/FmAlgorithmes.h"
#include "engines/fm/FmLecture.h"
#include "engines/fm/FmParams.h"
#include "engines/fm/FmTables.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace FmUI
{
namespace
{
const juce::Colour feedbackRed { 0xffe74c3c };
const juce::Colour pressureGreen { 0xff8fcf9f };

juce::Colour timesAlpha (juce::Colour c, float factor)
{
    return c.withAlpha ((juce::uint8) juce::jlimit (0, 255, (int) std::lround (c.getAlpha() * factor)));
}
} // namespace

void cadre (juce::Graphics& g, juce::Rectangle<int> bounds, juce::Colour fill)
{
    g.setColour (fill);
    g.fillRoundedRectangle (bounds.toFloat(), 6.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) bounds.getWidth() - 1.0f, (float) bounds.getHeight() - 1.0f, 6.0f, 1.0f);
}

OptionsAlgo chooserOptions() { return {}; }

// These are sizes at full scale: geometry shrinks them to fit but does not enlarge them.
OptionsAlgo listOptions()
{
    OptionsAlgo o;
    o.boxWidth = 3.6f;
    o.boxHeight = 2.8f;
    o.columnPitch = 6.0f;
    o.rowPitch = 4.4f;
    o.outputMargin = 3.0f;
    return o;
}

// Fits the diagram into area with one scale for both directions, at most 1. With the list sizes,
// four columns need 3 * 6 + 3.6 = 21.6 px, so an area 10.8 px wide gives at most 0.5.
Geometry geometry (int algorithm, juce::Rectangle<float> area, const OptionsAlgo& o)
{
    const auto p = plan (algorithm);
    const float largeur = (float) (p.columns - 1) * o.columnPitch + o.boxWidth;
    const float hauteur = (float) (p.rows - 1) * o.rowPitch + o.boxHeight + o.outputMargin;
    float s = 1.0f;
    if (largeur > 0.0f)
        s = std::min (s, area.getWidth() / largeur);
    if (hauteur > 0.0f)
        s = std::min (s, area.getHeight() / hauteur);
    s = std::max (s, 0.0f);
    const float bw = o.boxWidth * s, bh = o.boxHeight * s, cp = o.columnPitch * s, rp = o.rowPitch * s;
    Geometry g;
    g.echelle = s;
    g.margin = o.outputMargin * s;
    const float gauche = area.getCentreX() - ((float) (p.columns - 1) * cp + bw) / 2.0f;
    // y0 is the top of the bottom row: the whole block, output margin included, is centred, then
    // the margin and one box are taken off its bottom. Rows count upwards, hence the minus on p.y
    // below.
    const float y0 = area.getCentreY() + ((float) (p.rows - 1) * rp + bh + g.margin) / 2.0f - g.margin - bh;
    for (int k = 0; k < 6; ++k)
        g.boxes[k] = { gauche + p.x[(size_t) k] * cp, y0 - p.y[(size_t) k] * rp, bw, bh };
    return g;
}

void dessinerAlgo (juce::Graphics& g, int algorithm, juce::Rectangle<float> area, const OptionsAlgo& o)
{
    algorithm = juce::jlimit (1, 32, algorithm);
    const auto& a = FM::algo (algorithm);
    const auto geo = geometry (algorithm, area, o);
    const float s = geo.echelle;
    const float t = o.detailed ? 1.5f : std::max (1.2f * s, 0.8f);
    const juce::PathStrokeType trait (t, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    // Bit k stands for operator k + 1: a mask of 5 makes operators 1 and 3 carriers.
    const auto isCarrier = [&a] (int k) { return ((a.porteuses >> k) & 1) != 0; };

    // Links: from the bottom of each modulator down to the top of what it modulates.
    g.setColour (SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0xcc));
    // Bit m of modulateurs[k] means that operator m + 1 feeds operator k + 1; each set bit is one
    // link.
    for (int k = 0; k < 6; ++k)
        for (int m = 0; m < 6; ++m)
            if ((a.modulateurs[k] >> m) & 1)
            {
                const auto& src = geo.boxes[m];
                const auto& dst = geo.boxes[k];
                const float sx = src.getCentreX(), sy = src.getBottom(), tx = dst.getCentreX(), ty = dst.getY();
                // The bend sits close above the target, but no higher than halfway: at scale 1 a
                // 40 px gap puts it 10 px above, a 12 px gap 6 px.
                const float elbow = ty - std::min ((ty - sy) / 2.0f, 8.0f * s + 2.0f);
                juce::Path p;
                p.startNewSubPath (sx, sy);
                p.lineTo (sx, elbow);
                p.lineTo (tx, elbow);
                p.lineTo (tx, ty);
                g.strokePath (p, trait);
                if (o.detailed)
                {
                    juce::Path arrow;
                    arrow.addTriangle (tx - 4.0f, ty - 6.0f, tx + 4.0f, ty - 6.0f, tx, ty);
                    g.fillPath (arrow);
                }
            }

    // Output bus under the carriers.
    float bas = 0.0f, busLeft = 1.0e9f, busRight = -1.0e9f;
    // The limits start inverted so that the first carrier sets them; with no carrier, busRight
    // stays below busLeft and the bus line is skipped.
    for (int k = 0; k < 6; ++k)
        if (isCarrier (k))
        {
            bas = std::max (bas, geo.boxes[k].getBottom());
            busLeft = std::min (busLeft, geo.boxes[k].getCentreX());
            busRight = std::max (busRight, geo.boxes[k].getCentreX());
        }
    const float busY = bas + 0.55f * geo.margin;
    g.setColour (SynthUI::ACCENT);
    for (int k = 0; k < 6; ++k)
        if (isCarrier (k))
            g.drawLine (geo.boxes[k].getCentreX(), geo.boxes[k].getBottom(), geo.boxes[k].getCentreX(), busY, t);
    // A lone carrier in a thumbnail gives a bus of no length, which the test skips; the detailed
    // map adds 30 px leading to OUT.
    const float finBus = busRight + (o.detailed ? 30.0f : 0.0f);
    if (finBus > busLeft)
        g.drawLine (busLeft, busY, finBus, busY, t);
    if (o.detailed)
    {
        g.setFont (PhysiqueUI::police (11.0f, true));
        g.drawText ("OUT", juce::Rectangle<float> (busRight + 34.0f, busY - 8.0f, 40.0f, 16.0f),
                    juce::Justification::centredLeft, false);
    }

    // Feedback loop, dashed.
    {
        const float off = o.detailed ? 14.0f : 3.0f * s + 1.0f;
        const auto& S = geo.boxes[juce::jlimit (0, 5, a.sourceRetour)];
        const auto& T = geo.boxes[juce::jlimit (0, 5, a.cibleRetour)];
        // The loop leaves the source's right side, runs clear of both boxes, passes above the
        // target and enters its top at three quarters of the width, apart from the links, which
        // enter at the centre. The same path serves an operator that feeds itself.
        const float X = std::max (S.getRight(), T.getRight()) + off;
        juce::Path p;
        p.startNewSubPath (S.getRight(), S.getY() + S.getHeight() / 2.0f);
        p.lineTo (X, S.getY() + S.getHeight() / 2.0f);
        p.lineTo (X, T.getY() - off);
        p.lineTo (T.getX() + 0.75f * T.getWidth(), T.getY() - off);
        p.lineTo (T.getX() + 0.75f * T.getWidth(), T.getY());
        const float u = std::max (s, 0.5f);
        const float dashes[2] { 4.0f * u, 3.0f * u };
        juce::Path dotted;
        juce::PathStrokeType (0.9f * t).createDashedStroke (dotted, p, dashes, 2);
        // Only the detailed map greys the loop, when the amount is under 0.05 and slideToFeedback
        // is off; thumbnails keep it red.
        const bool dull = o.detailed && o.feedbackAmount < 0.05f && ! o.slideToFeedback;
        const auto couleur = dull ? SynthUI::TEXT_MID.withAlpha ((juce::uint8) 0x66) : feedbackRed;
        g.setColour (couleur);
        g.fillPath (dotted);
        if (o.detailed)
        {
            g.setFont (PhysiqueUI::police (10.5f, true));
            g.drawText ("FB " + juce::String (a.sourceRetour + 1),
                        juce::Rectangle<float> (X + 4.0f, T.getY() - off - 8.0f, 50.0f, 16.0f),
                        juce::Justification::centredLeft, false);
        }
    }

    // Operator boxes.
    const float radius = o.detailed ? 6.0f : std::max (2.0f * s, 1.0f);
    for (int k = 0; k < 6; ++k)
    {
        const auto& b = geo.boxes[k];
        // Without params every operator is drawn as on. FmIdx::op counts operators from 1, hence k
        // + 1.
        const bool eteint = o.params != nullptr && o.params->get (FmIdx::op (k + 1, FmIdx::On)) < 0.5f;
        const float al = eteint ? 0.4f : 1.0f;
        const float strokeWidth = k == o.highlighted ? 2.5f : t;
        if (isCarrier (k))
        {
            // An operator that is off keeps 0.4 of its alpha: the detailed fill drops from 56 to
            // 22, the thumbnail's from 217 to 87.
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) juce::jlimit (0, 255, (int) std::lround ((o.detailed ? 56 : 217) * al))));
            g.fillRoundedRectangle (b, radius);
            g.setColour (timesAlpha (SynthUI::ACCENT, al));
        }
        else
        {
            g.setColour (SynthUI::INSET);
            g.fillRoundedRectangle (b, radius);
            g.setColour (timesAlpha (SynthUI::TEXT_MID, al));
        }
        g.drawRoundedRectangle (b, radius, strokeWidth);
        if (k == o.highlighted)
        {
            g.setColour (SynthUI::TEXT_HI);
            const auto anneau = b.expanded (1.5f);
            g.drawRoundedRectangle (anneau.withSize (std::max (0.0f, anneau.getWidth()), std::max (0.0f, anneau.getHeight())),
                                    radius + 1.5f, 2.0f);
        }
        if (! o.detailed || o.params == nullptr)
            continue;
        const float ix = b.getX() + 8.0f, iy = b.getY() + 5.0f;
        const float iw = std::max (b.getWidth() - 16.0f, 0.0f), H = std::max (b.getHeight() - 10.0f, 0.0f);
        const float th = std::min (H, 16.0f);
        g.setColour (timesAlpha (SynthUI::TEXT_HI, eteint ? 0.5f : 1.0f));
        const auto titre = "OP " + juce::String (k + 1);
        const auto valeur = eteint ? juce::String ("OFF") : lecture (*o.params, k).value;
        const auto titleFont = PhysiqueUI::police (12.0f, true);
        const auto valueFont = PhysiqueUI::mono (11.5f);
        g.setFont (titleFont);
        g.drawText (titre, juce::Rectangle<float> (ix, iy, iw, th), juce::Justification::centredLeft, false);
        // In a shrunken map the readout would run into the title: the box then shows its number only.
        if (titleFont.getStringWidthFloat (titre) + 4.0f + valueFont.getStringWidthFloat (valeur) <= iw)
        {
            g.setFont (valueFont);
            g.drawText (valeur, juce::Rectangle<float> (ix, iy, iw, th), juce::Justification::centredRight, false);
        }
        // Height is handed out from the top, each part taking what is left and never less than
        // zero. A 50 px box has H = 40: title 16, gap 3, bar 4, gap 4, envelope 12 and 1 px spare.
        // In a low box the envelope vanishes first, then the bar.
        const float g1 = std::min (H - th, 3.0f);
        const float bar = std::max (0.0f, std::min (H - th - g1, 4.0f));
        const float yb = iy + th + g1;
        g.setColour (SynthUI::TRACK);
        g.fillRoundedRectangle (ix, yb, iw, bar, 2.0f);
        const float niveau = o.params->get (FmIdx::op (k + 1, FmIdx::Level));
        g.setColour (isCarrier (k) ? timesAlpha (SynthUI::ACCENT, al) : SynthUI::TEXT_HI.withAlpha ((juce::uint8) std::lround (191 * al)));
        g.fillRoundedRectangle (ix, yb, std::max (0.0f, iw * niveau / 99.0f), bar, 2.0f);
        const float rest = std::max (0.0f, H - th - g1 - bar);
        const float g2 = std::min (rest, 4.0f);
        const juce::Rectangle<float> zoneEnv (ix, yb + bar + g2, iw, std::max (0.0f, rest - g2 - 1.0f));
        float rates[4], levels[4];
        for (int i = 0; i < 4; ++i)
        {
            rates[i] = o.params->get (FmIdx::op (k + 1, FmIdx::R1 + i));
            levels[i] = o.params->get (FmIdx::op (k + 1, FmIdx::L1 + i));
        }
        dessinerEnv (g, formeEnv (rates, levels, zoneEnv, false), zoneEnv,
                     isCarrier (k) ? SynthUI::ACCENT : SynthUI::TEXT_MID, true, 1.2f);
        if (o.pressureBright && ! isCarrier (k))
        {
            g.setColour (pressureGreen);
            g.fillEllipse (b.getRight() - 6.0f, b.getY() - 6.0f, 10.0f, 10.0f);
        }
    }
}

FormeEnv formeEnv (const float* rates, const float* levels, juce::Rectangle<float> area, bool pitch)
{
    float w[4];
    for (int i = 0; i < 4; ++i)
    {
        const float r = rates[i];
        // Turns a rate into a share of the width: 99 gives 0.12, 50 about 0.41, 0 gives 1, and a
        // negative rate also counts as 1. The 0.12 floor keeps a fast stage visible.
        w[i] = r < 0.0f ? 1.0f : 0.12f + 0.88f * std::pow ((99.0f - std::min (r, 99.0f)) / 99.0f, 1.6f);
    }
    // The flat held part has a share of 0.7. With four rates of 99 the sum is 1.18, its least, so
    // a 118 px area gives stages of 12 px and a flat part of 70.
    const float u = area.getWidth() / (w[0] + w[1] + w[2] + 0.7f + w[3]);
    // Pitch levels map straight to height, unclamped; other levels are clamped to 0..99, converted
    // by niveauEnCrans and drawn on a scale of 127.
    const auto y = [&area, pitch] (float L)
    {
        if (pitch)
            return area.getBottom() - (L / 99.0f) * area.getHeight();
        const float notches = FM::niveauEnCrans (juce::jlimit (0.0f, 99.0f, L));
        return area.getBottom() - (notches / 127.0f) * area.getHeight();
    };
    FormeEnv f;
    // The curve starts and ends at levels[3]. p3 and p4 share levels[2], which makes the flat
    // part, and keyUpX marks its end, where the last stage begins.
    f.p0 = { area.getX(), y (levels[3]) };
    f.p1 = { f.p0.x + w[0] * u, y (levels[0]) };
    f.p2 = { f.p1.x + w[1] * u, y (levels[1]) };
    f.p3 = { f.p2.x + w[2] * u, y (levels[2]) };
    f.p4 = { f.p3.x + 0.7f * u, y (levels[2]) };
    f.p5 = { f.p4.x + w[3] * u, y (levels[3]) };
    f.keyUpX = f.p4.x;
    return f;
}

void dessinerEnv (juce::Graphics& g, const FormeEnv& f, juce::Rectangle<float> area, juce::Colour colour, bool fill,
                  float thickness)
{
    juce::Path p;
    p.startNewSubPath (f.p0);
    for (auto pt : { f.p1, f.p2, f.p3, f.p4, f.p5 })
        p.lineTo (pt);
    if (fill)
    {
        // The fill closes a copy of the path along the bottom of area, so the stroke below follows
        // the curve alone, without sides or baseline.
        auto filledPath = p;
        filledPath.lineTo (f.p5.x, area.getBottom());
        filledPath.lineTo (f.p0.x, area.getBottom());
        filledPath.closeSubPath();
        g.setColour (colour.withAlpha ((juce::uint8) 0x2e));
        g.fillPath (filledPath);
    }
    g.setColour (colour);
    g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}
} // namespace FmUI
