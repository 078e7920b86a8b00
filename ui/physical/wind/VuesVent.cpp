/*
 * Computes and draws six small pictures from a box and the current parameter values. Each painter
 * derives its pixel coordinates from the box, turns parameters into positions, heights or
 * opacities, and paints back to front, so the order of the drawing calls decides what covers what.
 * Nothing is carried from one call to the next: the file-level values are constants, and even the
 * noise picture restarts its pseudo-random sequence. Where the area under a curve is filled, it is
 * a copy of that curve closed along the baseline. Headlines, response centre and visible partials
 * come from WindPictureMath; the painters only place them.
 */
#include "ui/physical/wind/VuesVent.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/physical/WindPictureMath.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/Trace.h"
#include "ui/physical/wind/Silhouettes.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace Vents
{
namespace
{
namespace M = WindPictureMath;
using PhysiqueUI::fois;
using PhysiqueUI::police;
using PhysiqueUI::segmentTirete;
using PhysiqueUI::texte;
using PhysiqueUI::trait;

// Colours are ARGB: the leading cc leaves the lips about 80 % opaque, so what was painted before
// them shows through, while the brass tone is fully opaque.
const juce::Colour levres (0xcc8a5a5a), cuivre (0xffd8b85a);
constexpr auto gauche = juce::Justification::centredLeft, droite = juce::Justification::centredRight, centre = juce::Justification::centred;

// Takes the dot's centre and diameter, where fillEllipse wants the top-left corner, so callers can
// pass a point of their curve unchanged.
void point (juce::Graphics& g, float px, float py, float d) { g.fillEllipse (px - d / 2.0f, py - d / 2.0f, d, d); }
} // namespace

// Builds one open trapezoid: a rise over the attack's share of the width, a plateau at the breath
// level and a fall over the release's share. The dashed pressure line spans the same plateau, so
// it follows both times as well.
void dessinerSouffle (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    using namespace PhysIdx;
    const float L = z.getX() + 10.0f, R = z.getRight() - 10.0f, T = z.getY() + 14.0f, B = z.getBottom() - 16.0f;
    // At breath 0 the plateau sits a quarter of the way up, at breath 1 it is at 85 %. The
    // envelope keeps a visible height without breath, and the top 15 % stays free for the pressure
    // line.
    const float py = B - (B - T) * (0.25f + 0.6f * p.get (windBreath));
    const float aw = (R - L) * M::envelopeShare (p.get (windAttack)), rw = (R - L) * M::envelopeShare (p.get (windRelease));
    juce::Path env;
    env.startNewSubPath (L, B);
    env.lineTo (L + aw, py);
    env.lineTo (R - rw, py);
    env.lineTo (R, B);
    g.setColour (SynthUI::TEXT_MID);
    g.strokePath (env, trait (1.6f));
    g.setColour (SynthUI::ACCENT);
    point (g, (L + R) / 2.0f, py, 8.0f);
    // Pressure moves the dashed line through the room left above the plateau: at 0 it lies on the
    // plateau, at 1 it reaches T. With B - T = 100 and breath 0.5 the plateau is 55 px up, and
    // press 0.5 puts the line at 77.5 px.
    const float pp = py - (py - T) * p.get (windPress);
    g.setColour (fois (SynthUI::ACCENT, 0.7f));
    segmentTirete (g, L + aw, pp, R - rw, pp, 3.0f, 3.0f, 1.0f);
    const auto f = police (9.0f, false);
    // The note in the accent itself: a fainter one no longer reads on the view's ground.
    texte (g, juce::String (juce::CharPointer_UTF8 ("press \xe2\x86\x91")), SynthUI::ACCENT, f, R - 70.0f, pp - 14.0f, 60.0f, 12.0f, droite);
    // The axis notes under the plot's two ends. When the picture is too narrow for both, they
    // spread out to the frame's edges, each kept to its half of the width (narrowed to fit there).
    const auto noteA = "A " + PhysiqueUI::fTemps (p.get (windAttack)), noteR = "R " + PhysiqueUI::fTemps (p.get (windRelease));
    if (f.getStringWidthFloat (noteA) + f.getStringWidthFloat (noteR) + 6.0f <= R - L)
    {
        texte (g, noteA, SynthUI::TEXT_LO, f, L, B + 2.0f, 80.0f, 12.0f, gauche);
        texte (g, noteR, SynthUI::TEXT_LO, f, R - 80.0f, B + 2.0f, 80.0f, 12.0f, droite);
        return;
    }
    const auto bas = juce::Rectangle<float> (z.getX() + 4.0f, B + 2.0f, z.getWidth() - 8.0f, 12.0f).toNearestInt();
    // Each half gives up 3 px, which keeps the 6 px gap the width test above asks for. A width of
    // 60 gives 27 px a side, the right half starting at 33. At zero or less there is no room and
    // the notes are left out.
    const int halfWidth = bas.getWidth() / 2 - 3;
    if (halfWidth <= 0)
        return;
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (f);
    g.drawFittedText (noteA, bas.withWidth (halfWidth), gauche, 1, 0.7f);
    g.drawFittedText (noteR, bas.withTrimmedLeft (bas.getWidth() - halfWidth), droite, 1, 0.7f);
}

// Two unrelated pictures share the jet and offset values. The flute branch ends in its own return,
// so the code after it is for brass alone.
void dessinerEmbouchure (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p, bool brass)
{
    using namespace PhysIdx;
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), h = z.getHeight();
    const float jet = p.get (windJet), decalage = p.get (windOffset);
    const auto f9 = police (9.0f, false), g9 = police (9.0f, true);
    if (! brass)
    {
        const float S = y + 0.32f * h;
        texte (g, "SIDE VIEW", SynthUI::TEXT_LO, g9, x + 10.0f, y + 4.0f, 100.0f, 12.0f, gauche);
        g.setColour (levres);
        g.fillEllipse (x + 8.0f, S - 20.0f, 40.0f, 18.0f);
        g.fillEllipse (x + 8.0f, S + 2.0f, 40.0f, 18.0f);
        texte (g, "LIPS", SynthUI::TEXT_LO, g9, x + 6.0f, S + 22.0f, 40.0f, 12.0f, gauche);
        // The jet's tip moves right as the jet value grows, from a quarter of its travel to the
        // whole. For w = 400 the travel is 180 px, so the tip is 105 px from the left at jet 0 and
        // 240 px at jet 1.
        const float ex = x + 60.0f + (0.55f * w - 40.0f) * (0.25f + 0.75f * jet), ey = y + 0.62f * h, d = ex - (x + 20.0f);
        juce::Path filet;
        filet.startNewSubPath (x + 48.0f, S);
        // The first control point is level with the lips and the second level with the tip, so the
        // jet leaves and arrives horizontally whatever its length.
        filet.cubicTo (x + 48.0f + 0.4f * d, S, ex - 0.3f * d, ey, ex, ey);
        g.setColour (fois (SynthUI::ACCENT, 0.35f));
        g.strokePath (filet, trait (6.0f));
        g.setColour (SynthUI::ACCENT);
        g.strokePath (filet, trait (1.6f));
        texte (g, "JET " + juce::String (jet, 2), SynthUI::ACCENT, f9, x + 60.0f, S - 20.0f, 100.0f, 12.0f, gauche);
        // Offset lowers the edge against the jet's tip: 4 px below it at 0, 14 px at 1. The label,
        // the tube wall and the shading are all placed from pe, so they move along with it.
        const float pe = ey + 4.0f + 10.0f * decalage;
        juce::Path arete;
        arete.addTriangle (ex + 4.0f, pe, ex + 18.0f, pe - 4.0f, ex + 18.0f, pe + 4.0f);
        g.setColour (SynthUI::TEXT_HI);
        g.fillPath (arete);
        texte (g, "EDGE", SynthUI::TEXT_HI, g9, ex - 6.0f, pe + 6.0f, 50.0f, 12.0f, gauche);
        g.setColour (fois (SynthUI::TEXT_MID, 0.5f));
        g.drawLine (x + 16.0f, pe + 18.0f, x + w - 16.0f, pe + 18.0f, 1.2f);
        // One-pixel columns every 5 px shade the tube, strongest at mid-width (0.75) and weakest
        // towards the ends. Flooring x keeps them on whole pixels, and a column is drawn only if
        // the wall leaves some height above the caption.
        for (float bx = x + 18.0f; bx < x + w - 16.0f; bx += 5.0f)
        {
            g.setColour (fois (SynthUI::TEXT_MID, 0.25f + 0.5f * std::sin (juce::MathConstants<float>::pi * (bx - x) / w)));
            if (y + h - 18.0f > pe + 22.0f)
                g.fillRect (std::floor (bx), pe + 22.0f, 1.0f, (y + h - 18.0f) - (pe + 22.0f));
        }
        texte (g, juce::String (juce::CharPointer_UTF8 ("\xe2\x86\x90 into the tube, out of the hole: the edge splits the jet")),
               SynthUI::TEXT_LO, f9, x + 10.0f, y + h - 14.0f, w - 20.0f, 12.0f, gauche);
        const float px = x + w - 120.0f, py = y + 8.0f;
        g.setColour (SynthUI::INSET);
        g.fillRoundedRectangle (px, py, 110.0f, 70.0f, 4.0f);
        g.setColour (SynthUI::BORDER);
        g.drawRoundedRectangle (px, py, 110.0f, 70.0f, 4.0f, 1.0f);
        texte (g, juce::String (juce::CharPointer_UTF8 ("EDGE \xc2\xb7 in \xe2\x86\x95 out")), SynthUI::TEXT_LO, police (9.0f, true),
               px + 6.0f, py + 2.0f, 110.0f, 12.0f, gauche);
        // The cubic is clamped to -1..1 to keep the curve inside the 70 px inset. Unclamped, u =
        // 1.6 would give 2.496, or 55 px above a centre line that is only 41 px below the inset's
        // top.
        auto rep = [] (float u) { return juce::jlimit (-1.0f, 1.0f, u * u * u - u); };
        const float o = 0.6f * decalage;
        juce::Path courbe;
        // The window is 3.2 wide and centred on o, and rep (o) is subtracted from each height. The
        // curve therefore passes through the inset's centre line at j = 20 for any offset; what
        // changes is its shape on either side.
        for (int j = 0; j <= 40; ++j)
        {
            const float u = o - 1.6f + 3.2f * (float) j / 40.0f;
            const juce::Point<float> q (px + 6.0f + 98.0f * (float) j / 40.0f, py + 41.0f - 22.0f * (rep (u) - rep (o)));
            if (j == 0)
                courbe.startNewSubPath (q);
            else
                courbe.lineTo (q);
        }
        g.setColour (SynthUI::TEXT_MID);
        g.strokePath (courbe, trait (1.2f));
        const float a = 0.72f + 0.33f * p.get (windBreath);
        g.setColour (SynthUI::ACCENT);
        // The dot uses the curve's own mapping, with u = o + a, so it rides on the curve. Breath 0
        // puts it 71 px into the 98 px plot and breath 1 puts it 81 px in. Changing the 1.6 or 3.2
        // in the loop means changing them here too.
        point (g, px + 6.0f + 98.0f * (a + 1.6f) / 3.2f, py + 41.0f - 22.0f * (rep (o + a) - rep (o)), 7.0f);
        return;
    }

    // The brass picture hangs from two anchors: cy, the axis everything mirrors around, and mx,
    // from which the lips (30 px to its left) and the mouthpiece are placed.
    const float cy = y + 0.5f * h, mx = x + 0.28f * w, lx = mx - 30.0f;
    texte (g, "CUT VIEW", SynthUI::TEXT_LO, g9, x + 10.0f, y + 4.0f, 100.0f, 12.0f, gauche);
    g.setColour (SynthUI::TEXT_LO);
    segmentTirete (g, x + 16.0f, cy - 10.0f, lx, cy - 4.0f, 4.0f, 4.0f, 1.0f);
    segmentTirete (g, x + 16.0f, cy, lx, cy, 4.0f, 4.0f, 1.0f);
    segmentTirete (g, x + 16.0f, cy + 10.0f, lx, cy + 4.0f, 4.0f, 4.0f, 1.0f);
    // The note keeps to the room left of the lips (on two lines when one is too wide): the lips
    // drawn over it would hide its end.
    const float placeNote = lx - 4.0f - (x + 12.0f);
    if (f9.getStringWidthFloat ("air from the mouth") <= placeNote)
        texte (g, "air from the mouth", SynthUI::TEXT_LO, f9, x + 12.0f, cy + 22.0f, 120.0f, 12.0f, gauche);
    else if (placeNote > 0.0f)
    {
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (f9);
        g.drawFittedText ("air from the mouth", juce::Rectangle<float> (x + 12.0f, cy + 16.0f, placeNote, 24.0f).toNearestInt(),
                          juce::Justification::topLeft, 2, 1.0f);
    }
    // Half the opening between the lips: 6 px at jet 0, 2 px at jet 1. It is taken off each lip's
    // height as well, so the outer edges stay 48 px from the axis and only the inner ones move.
    const float ecart = 2.0f + 4.0f * (1.0f - jet);
    g.setColour (levres);
    g.fillRoundedRectangle (lx, cy - 48.0f, 46.0f, 48.0f - ecart, 16.0f);
    g.fillRoundedRectangle (lx, cy + ecart, 46.0f, 48.0f - ecart, 16.0f);
    const float A = 1.0f + 3.0f * decalage;
    juce::Path buzz;
    buzz.startNewSubPath (lx, cy);
    // The phase advances 1.3 radians a step, so 30 steps hold about six waves and the coarse
    // sampling gives a jagged buzz. Offset sets its height, from 1 px at 0 to 4 px at 1. It comes
    // after the lips so that it stays visible over them.
    for (int k = 1; k <= 30; ++k)
        buzz.lineTo (lx + 46.0f * (float) k / 30.0f, cy + A * std::sin (1.3f * (float) k));
    g.setColour (SynthUI::ACCENT);
    g.strokePath (buzz, trait (1.2f));
    texte (g, "LIPS", SynthUI::TEXT_HI, g9, lx, cy - 62.0f, 46.0f, 12.0f, centre);
    juce::Path bec;
    // The same profile is traced above and below the axis as two open subpaths: a rim 56 px out,
    // curving in to a bore 6 px from the axis. Left unclosed, the stroke draws no line across the
    // entrance or the tube.
    for (float sens : { -1.0f, 1.0f })
    {
        bec.startNewSubPath (mx + 22.0f, cy + sens * 56.0f);
        bec.quadraticTo (mx + 30.0f, cy + sens * 8.0f, mx + 60.0f, cy + sens * 6.0f);
        bec.lineTo (x + w - 14.0f, cy + sens * 6.0f);
    }
    g.setColour (SynthUI::TEXT_MID);
    g.strokePath (bec, trait (1.6f));
    texte (g, "MOUTHPIECE", SynthUI::TEXT_HI, g9, mx + 20.0f, cy - 72.0f, 100.0f, 12.0f, gauche);
    // Without this test a narrow box would get a ripple starting beyond the tube's end. The first
    // point uses the same phase formula as the loop, with bx - mx = 64, so the wave has no kink at
    // its start. Its 2.5 px height stays within the 6 px bore.
    if (x + w - 16.0f > mx + 64.0f)
    {
        juce::Path bouffees;
        bouffees.startNewSubPath (mx + 64.0f, cy + 2.5f * std::sin (0.25f * 64.0f));
        for (float bx = mx + 66.0f; bx < x + w - 16.0f; bx += 2.0f)
            bouffees.lineTo (bx, cy + 2.5f * std::sin (0.25f * (bx - mx)));
        g.setColour (fois (SynthUI::ACCENT, 0.7f));
        g.strokePath (bouffees, trait (1.0f));
    }
    texte (g, juce::String (juce::CharPointer_UTF8 ("puffs of air into the tube \xe2\x86\x92")), SynthUI::TEXT_LO, f9, x + w - 200.0f,
           cy + 12.0f, 186.0f, 12.0f, droite);
    texte (g, "the tube pushes back: the lips lock on its note", SynthUI::TEXT_LO, f9, x + 10.0f, y + h - 14.0f, w - 20.0f, 12.0f, droite);
}

// Both variants share one axis of multiples of the note, from 0.5 to 8.5. The flute shows a broad
// response with the selected partial standing out; the brass shows narrow resonances and a line
// for the lips.
void dessinerLevres (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p, bool brass)
{
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), h = z.getHeight();
    const float lp = x + 12.0f, tp = y + 18.0f, bp = y + h - 14.0f, hp = h - 32.0f;
    // Maps a multiple of the note to pixels, 0.5 at the left margin and 8.5 at the right. With w =
    // 224 one multiple takes 25 px, so the note itself sits 12.5 px in.
    auto X = [lp, w] (float r) { return lp + (r - 0.5f) * (w - 24.0f) / 8.0f; };
    const float jet = p.get (PhysIdx::windJet);
    const auto g9 = police (9.0f, true), f9 = police (9.0f, false);
    texte (g, brass ? juce::String (juce::CharPointer_UTF8 ("LIPS \xc2\xb7 TUBE")) : juce::String ("WHAT SOUNDS"), SynthUI::TEXT_LO, g9,
           x + 8.0f, y + 3.0f, 120.0f, 12.0f, gauche);
    texte (g, brass ? M::brassHeadline (jet) : M::fluteHeadline (jet), SynthUI::ACCENT, g9, x + w - 128.0f, y + 3.0f, 120.0f, 12.0f, droite);
    if (! brass)
    {
        const float c = M::fluteResponseCentre (jet);
        juce::Path courbe;
        for (int j = 0; j <= 60; ++j)
        {
            const float r = 0.5f + 8.0f * (float) j / 60.0f, v = std::exp (-std::pow ((r - c) / 0.9f, 2.0f));
            if (j == 0)
                courbe.startNewSubPath (X (r), bp - v * hp);
            else
                courbe.lineTo (X (r), bp - v * hp);
        }
        // The fill closes a copy along the baseline; stroking the copy would also outline the
        // sides and bottom, hence the separate open curve.
        juce::Path aire (courbe);
        aire.lineTo (x + w - 12.0f, bp);
        aire.lineTo (lp, bp);
        aire.closeSubPath();
        g.setColour (fois (SynthUI::ACCENT, 0.25f));
        g.fillPath (aire);
        g.setColour (fois (SynthUI::ACCENT, 0.7f));
        g.strokePath (courbe, trait (1.2f));
        const int choisi = M::flutePartial (jet);
        for (int k = 1; k <= 8; ++k)
        {
            const bool fort = k == choisi;
            g.setColour (fort ? SynthUI::TEXT_HI : fois (SynthUI::TEXT_MID, 0.6f));
            // The selected partial rises to 95 % of the plot whatever its number. The others
            // shrink with k: 35 % for the first, 22.5 % for the second, about 13 % for the eighth.
            g.drawLine (X ((float) k), bp, X ((float) k), bp - (fort ? 0.95f : 0.1f + 0.25f / (float) k) * hp, fort ? 2.5f : 1.2f);
            texte (g, k == 1 ? juce::String ("note") : juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + juce::String (k), SynthUI::TEXT_LO,
                   f9, X ((float) k) - 16.0f, bp + 1.0f, 32.0f, 11.0f, centre);
        }
        return;
    }
    juce::Path courbe;
    // Steps of 0.05 land exactly on the whole numbers (j = 10 is r = 1), so each peak is sampled
    // at its top. The peaks are only 0.12 wide, and the flute's 60 steps would miss most of their
    // tops.
    for (int j = 0; j <= 160; ++j)
    {
        const float r = 0.5f + 8.0f * (float) j / 160.0f;
        auto e = [] (float d) { return std::exp (-std::pow (d / 0.12f, 2.0f)); };
        float v = 0.4f * e (r - 1.0f);
        for (int n = 2; n <= 8; ++n)
            v = std::max (v, 0.75f * e (r - (float) n));
        if (j == 0)
            courbe.startNewSubPath (X (r), bp - v * hp);
        else
            courbe.lineTo (X (r), bp - v * hp);
    }
    g.setColour (fois (SynthUI::TEXT_MID, 0.8f));
    g.strokePath (courbe, trait (1.2f));
    // Jet 0.5 puts the lips' line right on the second resonance, the one labelled as the note; 0
    // and 1 move it to 1.7 and 2.3.
    const float rl = 2.0f + 0.6f * (jet - 0.5f);
    g.setColour (SynthUI::ACCENT);
    g.drawLine (X (rl), tp, X (rl), bp, 2.0f);
    point (g, X (rl), tp, 7.0f);
    texte (g, "the note", SynthUI::TEXT_HI, police (9.0f, true), X (2.0f) - 26.0f, bp + 1.0f, 52.0f, 11.0f, centre);
}

void dessinerPartiels (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p, bool brass)
{
    using namespace PhysIdx;
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), h = z.getHeight();
    const int k = juce::roundToInt (p.get (windKind));
    silhouette (g, brass, k, { x + 16.0f, y + 8.0f, w - 32.0f, 0.32f * h }, brass ? cuivre : SynthUI::TEXT_HI, 1.6f);
    // Material and brightness blend into F, which sets both the slope and the opacity of the bars.
    // F = 0 gives the exponent -1.6 and an eighth partial about 4 % as tall as the first; F = 1
    // gives -0.4 and about 44 %.
    const float F = 0.4f * p.get (windMaterial) + 0.6f * p.get (windBright), expo = 1.2f * F - 1.6f;
    const auto alpha = (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, 0.35f + 0.55f * F) * 255.0f);
    const float yb = y + h - 16.0f, pavillon = p.get (windBell);
    for (int j = 1; j <= 16; ++j)
    {
        if (! M::partialShown (brass, k, j))
            continue;
        // Partials are spaced logarithmically, so they crowd together to the right. Dividing by
        // log 17 rather than log 16 keeps the last one just inside the right margin. The first has
        // height 1 for any exponent.
        const float xj = x + 16.0f + (w - 32.0f) * std::log ((float) j) / std::log (17.0f), v = std::pow ((float) j, expo);
        g.setColour (SynthUI::TEXT_HI.withAlpha (alpha));
        g.drawLine (xj, yb, xj, yb - 0.42f * h * v, 1.6f);
        if (brass && pavillon > 0.01f && j >= 3)
        {
            g.setColour (fois (SynthUI::ACCENT, 0.7f));
            // The bell lifts the partials from the third up, capped at the first one's height.
            // With exponent -1 the fourth stands at 0.25; a bell of 0.5 raises its dashes to 0.625
            // and a bell of 1 to the full 1.
            segmentTirete (g, xj + 2.0f, yb, xj + 2.0f, yb - 0.42f * h * std::min (1.0f, v * (1.0f + 3.0f * pavillon)), 2.0f, 2.0f, 1.0f);
        }
    }
    // The wording depends on the kind here, while the bars depend on M::partialShown: the two have
    // to agree on flute kind 3.
    const char* legende = brass ? "partials \xc2\xb7 dotted: blown hard"
                        : k == 3 ? "partials \xc2\xb7 closed pipe: odd only" : "partials \xc2\xb7 open at both ends";
    texte (g, juce::String (juce::CharPointer_UTF8 (legende)), SynthUI::TEXT_LO, police (9.0f, false), x + 8.0f, y + h - 13.0f, w - 16.0f,
           11.0f, droite);
}

void dessinerBruit (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    using namespace PhysIdx;
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), h = z.getHeight();
    const float x0 = x + 8.0f, x1 = x + w - 8.0f, B = y + h - 14.0f, hn = h - 28.0f;
    // Logarithmic frequency axis from 100 Hz at x0 to 16 kHz at x1, a ratio of 160; 1 kHz falls at
    // about 45 % of the width. The frequency must be above zero.
    auto xf = [x0, w] (float f) { return x0 + (w - 16.0f) * std::log (f / 100.0f) / std::log (160.0f); };
    const float fc = p.get (windNoiseColor), a = 0.25f + 0.75f * p.get (windNoise);
    // The fixed seed makes the ragged outline identical at each repaint, so it does not flicker.
    // The unsigned arithmetic wraps by definition, and only the top eight bits are used, giving a
    // factor of 0.85 to 1.
    juce::uint32 s = 12345u;
    juce::Path courbe;
    for (int j = 0; j <= 120; ++j)
    {
        s = s * 1664525u + 1013904223u;
        const float jitter = 0.85f + 0.15f * (float) (s >> 24) / 255.0f;
        // The bump is measured in octaves around fc, so it keeps its width wherever the colour is
        // set. One octave away it has dropped to about half.
        const float f = 100.0f * std::pow (160.0f, (float) j / 120.0f), gg = std::exp (-std::pow (std::log2 (f / fc) / 1.2f, 2.0f));
        const juce::Point<float> q (xf (f), B - jitter * (0.08f + 0.92f * gg) * a * hn);
        if (j == 0)
            courbe.startNewSubPath (q);
        else
            courbe.lineTo (q);
    }
    juce::Path aire (courbe);
    aire.lineTo (x1, B);
    aire.lineTo (x0, B);
    aire.closeSubPath();
    g.setColour (fois (SynthUI::TEXT_MID, 0.25f));
    g.fillPath (aire);
    g.setColour (SynthUI::TEXT_MID);
    g.strokePath (courbe, trait (1.0f));
    g.setColour (fois (SynthUI::ACCENT, 0.8f));
    segmentTirete (g, xf (fc), y + 10.0f, xf (fc), B, 2.0f, 3.0f, 1.0f);
    const auto f9 = police (9.0f, false);
    texte (g, M::noiseColourLabel (fc), SynthUI::ACCENT, f9, xf (fc) - 30.0f, y + 1.0f, 60.0f, 11.0f, centre);
    texte (g, "100 Hz", SynthUI::TEXT_LO, f9, x + 8.0f, y + h - 13.0f, 50.0f, 11.0f, gauche);
    texte (g, "16 kHz", SynthUI::TEXT_LO, f9, x + w - 58.0f, y + h - 13.0f, 50.0f, 11.0f, droite);
}

// The dot is always at the centre: the play mode changes only the caption, and brass only the name
// above the dot.
void dessinerStereo (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p, bool brass)
{
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), h = z.getHeight(), cy = y + h / 2.0f;
    const auto f9 = police (9.0f, false);
    texte (g, "STEREO", SynthUI::TEXT_LO, police (9.0f, true), x + 10.0f, y + 4.0f, 80.0f, 12.0f, gauche);
    g.setColour (SynthUI::BORDER);
    g.drawLine (x + 24.0f, cy + 6.0f, x + w - 24.0f, cy + 6.0f, 1.2f);
    texte (g, "L", SynthUI::TEXT_LO, f9, x + 8.0f, cy, 12.0f, 12.0f, gauche);
    texte (g, "R", SynthUI::TEXT_LO, f9, x + w - 20.0f, cy, 12.0f, 12.0f, gauche);
    g.setColour (fois (SynthUI::TEXT_HI, 0.85f));
    point (g, x + w / 2.0f, cy + 6.0f, 22.0f);
    texte (g, brass ? "BRASS" : "FLUTE", SynthUI::TEXT_HI, police (10.0f, true), x + w / 2.0f - 40.0f, cy - 26.0f, 80.0f, 12.0f, centre);
    texte (g, p.get (PhysIdx::playMono) > 0.5f ? "MONO: one voice, in the middle" : "POLY: one voice per finger, in the middle",
           SynthUI::TEXT_LO, f9, x + 10.0f, y + h - 16.0f, w - 20.0f, 12.0f, gauche);
}
} // namespace Vents
