/*
 * Paints six framed pictures of a guitar's settings with juce::Graphics. Each painter reads its
 * values from the PhysiqueParams at the moment of the call, turns them into shapes, mostly through
 * GuitarPictureMath, and places them from the edges of the rectangle it is given. Nothing is kept
 * between two calls, so a picture changes only when its view is painted again. Inside a painter
 * the order of the drawing calls is the stacking order: a later shape covers an earlier one. Most
 * distances are fixed pixel counts, so a small rectangle crowds the picture instead of scaling it.
 */
#include "ui/physical/guitar/VuesGuitare.h"
#include "engines/physical/CaisseGuitare.h"
#include "engines/physical/PhysiqueParams.h"
#include "instrument/physical/GuitarPictureMath.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/physical/views/Trace.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace GuitareUI
{
namespace
{
using PhysiqueUI::police;
namespace M = GuitarPictureMath;

using PhysiqueUI::fois;
using PhysiqueUI::segmentTirete;
using PhysiqueUI::texte;
using PhysiqueUI::tirets;
using PhysiqueUI::trait;

// Writes a picture's heading 10 px right of and 4 px below the corner (x, y). The width w only
// bounds the text box; the long heading of dessinerReponseCaisse passes 160 because the default 80
// is meant for short ones.
void titre (juce::Graphics& g, const char* t, float x, float y, float w = 80.0f)
{
    texte (g, t, SynthUI::TEXT_LO, police (9.0f, true), x + 10.0f, y + 4.0f, w, 12.0f, juce::Justification::centredLeft);
}
} // namespace

// Turns gtrAngle into the direction of an arrow and of a flat ellipse around the string, both
// drawn above a line that stands for the guitar's top.
void dessinerBout (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), r = z.getRight(), b = z.getBottom();
    titre (g, "END VIEW", x, y);
    texte (g, "the pull", SynthUI::TEXT_LO, police (9.0f, false), x + 64.0f, y + 4.0f, 80.0f, 12.0f, juce::Justification::centredLeft);
    g.setColour (SynthUI::TEXT_MID);
    g.drawLine (x + 14.0f, b - 22.0f, r - 14.0f, b - 22.0f, 3.0f);
    texte (g, "the top", SynthUI::TEXT_LO, police (9.0f, false), x + 14.0f, b - 36.0f, 60.0f, 11.0f, juce::Justification::centredLeft);

    const float angle = p.get (PhysIdx::gtrAngle);
    const juce::Point<float> c (x + w / 2.0f, y + 44.0f);
    // The angle runs backwards and y grows downwards on screen: gtrAngle 0 gives a quarter turn,
    // an arrow straight down at the top, and 1 gives 0, an arrow lying level to the right. At 0.5
    // the tip is about 21 px right of and 21 px below the centre.
    const float theta = (1.0f - angle) * juce::MathConstants<float>::halfPi;
    juce::Path ellipse;
    // Built level and then turned about c by the same theta as the arrow. Its long half-axis is 30
    // px, the arrow's length, so the arrow's tip stays on the rim at every angle; change both
    // together.
    ellipse.addEllipse (c.x - 30.0f, c.y - 5.0f, 60.0f, 10.0f);
    ellipse.applyTransform (juce::AffineTransform::rotation (theta, c.x, c.y));
    g.setColour (fois (SynthUI::ACCENT, 0.12f));
    g.fillPath (ellipse);
    g.setColour (fois (SynthUI::ACCENT, 0.45f));
    g.strokePath (ellipse, juce::PathStrokeType (1.0f));
    juce::Path fleche;
    fleche.addArrow ({ c, c + juce::Point<float> (std::cos (theta), std::sin (theta)) * 30.0f }, 2.0f, 8.0f, 8.0f);
    g.setColour (SynthUI::ACCENT);
    g.fillPath (fleche);
    // Drawn after the arrow so that the string's dot covers the arrow's tail.
    g.setColour (SynthUI::TEXT_HI);
    g.fillEllipse (c.x - 4.5f, c.y - 4.5f, 9.0f, 9.0f);
    texte (g, M::angleCaption (angle), SynthUI::TEXT_MID, police (9.0f, false), x + 8.0f, b - 14.0f, w - 16.0f, 12.0f,
           juce::Justification::centredRight);
}

// Plots three curves against one time axis of length S: the note's level with a filled area, the
// level of its highs as dashes, and above them the pitch. Both levels use a 60 dB scale whose
// bottom is yB.
void dessinerTemps (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    using namespace PhysIdx;
    const float x = z.getX(), y = z.getY(), r = z.getRight(), b = z.getBottom();
    titre (g, "OVER TIME", x, y);
    texte (g, "note  - - highs", SynthUI::TEXT_LO, police (9.0f, false), r - 110.0f, y + 4.0f, 100.0f, 12.0f, juce::Justification::centredRight);
    const float xL = x + 10.0f, xR = r - 10.0f, W = z.getWidth() - 20.0f, yT = y + 44.0f, yB = b - 16.0f, H = yB - yT;
    // S and Th are both derived from T, so gtrDecay moves the axis and the two levels together,
    // while gtrDamp changes only the highs.
    const float T = M::ringTime (p.get (gtrDecay)), S = M::shownSpan (T), Th = M::highsRingTime (T, p.get (gtrDamp));
    const float angle = p.get (gtrAngle), beat = p.get (gtrBeat), drift = p.get (gtrDrift);
    // Level in decibels, with a floor at 0.001, which is -60 dB. The floor keeps log10 away from
    // zero and ends the curves on yB: a value of 0.1 gives -20 dB, so 1 - 20/60 puts the point at
    // two thirds of H, and 0.001 gives height 0.
    auto niveau = [] (float v) { return 20.0f * std::log10 (std::max (v, 0.001f)); };

    juce::Path note, aigus, hauteur;
    // The path starts on the base line and rises straight to the top before the first sample,
    // which draws the pluck and gives the filled area its left edge.
    note.startNewSubPath (xL, yB);
    note.lineTo (xL, yT);
    aigus.startNewSubPath (xL, yB - 0.85f * H);
    hauteur.startNewSubPath (xL, y + 28.0f - 10.0f * drift);
    // 121 points, both ends included, so the last one falls at xR and at time S.
    for (int i = 0; i <= 120; ++i)
    {
        const float xi = xL + W * (float) i / 120.0f, t = S * (float) i / 120.0f;
        note.lineTo (xi, yB - H * (1.0f + niveau (M::noteEnvelope (t, T, angle, beat)) / 60.0f));
        // 10^(-3t/Th) is a fall of 60 dB at t = Th. Halfway there it is -30 dB, which puts the
        // dashes at half of their 0.85 H starting height; past Th the floor in niveau holds them
        // on yB.
        aigus.lineTo (xi, yB - 0.85f * H * (1.0f + niveau (std::pow (10.0f, -3.0f * t / Th)) / 60.0f));
        // The pitch rests on y + 28 and rises by up to 10 px for a drift of 1 as long as the knock
        // lasts. The path's first point above assumes a knock of 1.
        hauteur.lineTo (xi, y + 28.0f - 10.0f * drift * M::knock (t, T));
    }
    // A copy is closed along the base line for the fill. The note's own path stays open, so its
    // stroke draws no line along the bottom.
    juce::Path aire (note);
    aire.lineTo (xR, yB);
    aire.closeSubPath();
    g.setColour (fois (SynthUI::TEXT_HI, 0.1f));
    g.fillPath (aire);
    g.setColour (fois (SynthUI::TEXT_HI, 0.85f));
    g.strokePath (note, trait (1.4f));
    g.setColour (SynthUI::ACCENT);
    tirets (g, aigus, 4.0f, 2.0f, 1.6f);
    // In a view 20 px wide or less, W is zero or negative and the rest line is left out.
    if (xR > xL)
    {
        g.setColour (SynthUI::BORDER);
        // Truncating y puts the one-pixel line on a whole row instead of smearing it over two.
        g.fillRect (xL, std::trunc (y + 28.0f), W, 1.0f);
    }
    g.setColour (SynthUI::TEXT_MID);
    g.strokePath (hauteur, trait (1.5f));
    const auto f = police (9.0f, false);
    texte (g, "pitch", SynthUI::TEXT_LO, f, xR - 40.0f, y + 15.0f, 40.0f, 11.0f, juce::Justification::centredRight);
    texte (g, "pluck", SynthUI::TEXT_LO, f, xL, yB + 2.0f, 50.0f, 11.0f, juce::Justification::centredLeft);
    texte (g, PhysiqueUI::fTemps (S), SynthUI::TEXT_LO, f, xR - 60.0f, yB + 2.0f, 60.0f, 11.0f, juce::Justification::centredRight);
}

// Gives each of the first twelve partials a slot of W/12. A dashed line in the middle of the slot
// marks the exact multiple of the note, and a solid bar stands where stiffness moves the partial.
void dessinerPartiels (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    using namespace PhysIdx;
    const float x = z.getX(), y = z.getY(), r = z.getRight(), b = z.getBottom();
    const float raideur = p.get (gtrStiff), position = p.get (gtrPosition), amorti = p.get (gtrDamp);
    titre (g, "PARTIALS", x, y);
    texte (g, raideur > 0.3f ? "highs pulled sharp" : "almost in tune", SynthUI::ACCENT, police (9.0f, false), r - 120.0f, y + 4.0f,
           110.0f, 12.0f, juce::Justification::centredRight);
    const float xL = x + 12.0f, xR = r - 12.0f, W = xR - xL, yBase = b - 18.0f, yTop = y + 24.0f, Hb = yBase - yTop;
    if (xR > xL)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (xL, std::trunc (yBase), W, 1.0f);
    }
    for (int n = 1; n <= 12; ++n)
    {
        const float xh = xL + ((float) n - 0.5f) * W / 12.0f;
        g.setColour (SynthUI::TEXT_LO);
        segmentTirete (g, xh, b - 16.0f, xh, yTop, 2.0f, 3.0f, 1.0f);
        const float rn = M::stretchedRatio (n, raideur);
        if (rn < 12.5f)
        {
            // The same mapping as xh, with the stretched ratio in place of n, so the gap between
            // bar and dashes is the stretch itself. With W = 240 a slot is 20 px, and a tenth
            // partial at ratio 10.4 stands 8 px right of its dashes. A ratio of 12.5 would land on
            // xR, hence the limit above.
            const float xp = xL + (rn - 0.5f) * W / 12.0f;
            g.setColour (fois (SynthUI::TEXT_HI, 0.85f));
            g.drawLine (xp, yBase, xp, yBase - Hb * M::partialHeight (n, position, amorti), 2.4f);
        }
        // Only slots 1, 4, 8 and 12 are labelled; the others get an empty string, which the test
        // below skips.
        const juce::String etiquette = n == 1 ? juce::String ("note")
                                     : (n == 4 || n == 8 || n == 12) ? juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + juce::String (n)
                                                                      : juce::String();
        if (etiquette.isNotEmpty())
            texte (g, etiquette, SynthUI::TEXT_LO, police (9.0f, false), xh - 16.0f, yBase + 3.0f, 32.0f, 11.0f, juce::Justification::centred);
    }
}

// Draws the neck, the body, the string, the finger, the buzz marks and the palm, in that order.
// Horizontal positions are fractions of the width, while heights are fixed distances up from the
// bottom edge, so the parts keep touching each other when the view is resized.
void dessinerMain (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    using namespace PhysIdx;
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), r = z.getRight(), b = z.getBottom();
    const float yS = b - 22.0f, xN = x + 0.62f * w, xB = x + 0.9f * w, xF = x + 0.3f * w, xZ = x + 0.12f * w;
    const float frette = p.get (gtrFret), buzz = p.get (gtrBuzz), paume = p.get (gtrMute);
    titre (g, "SIDE VIEW", x, y);
    texte (g, "nut to bridge", SynthUI::TEXT_LO, police (9.0f, false), x + 66.0f, y + 4.0f, 90.0f, 12.0f, juce::Justification::centredLeft);
    g.setColour (SynthUI::TEXT_MID);
    g.drawLine (x + 14.0f, yS, xN, yS, 4.0f);
    g.fillRect (x + 10.0f, b - 38.0f, 5.0f, 16.0f);
    for (int k = 1; k <= 9; ++k)
    {
        // Each gap is 2^(-1/5), about 0.87, of the one before, so the frets crowd together towards
        // the body. At k = 9 the factor 1.12 * (1 - 2^-1.8) is about 0.80, short of the neck's
        // end; the test below drops frets only when the view is too narrow for the neck to have
        // any length.
        const float xk = x + 14.0f + 1.12f * (xN - x - 14.0f) * (1.0f - std::exp2 (-(float) k / 5.0f));
        if (xk < xN)
            g.fillRoundedRectangle (xk - 1.5f, b - 27.0f, 3.0f, 5.0f, 1.0f);
    }
    g.setColour (fois (SynthUI::TEXT_MID, 0.6f));
    g.drawLine (xN, b - 16.0f, r - 10.0f, b - 16.0f, 3.0f);
    g.setColour (fois (SynthUI::TEXT_MID, 0.5f));
    g.fillRoundedRectangle (xB - 10.0f, b - 30.0f, 20.0f, 14.0f, 2.0f);

    // Up to 0.08 the string counts as open: it runs straight from nut to bridge and the caption
    // says so. Above that it is bent down to b - 27, the top of the frets.
    const bool appuyee = frette > 0.08f;
    juce::Path corde;
    corde.startNewSubPath (x + 14.0f, b - 38.0f);
    if (appuyee)
    {
        corde.lineTo (xF, b - 27.0f);
        corde.lineTo (xF + 10.0f, b - 28.0f);
    }
    corde.lineTo (xB, b - 40.0f);
    g.setColour (SynthUI::TEXT_HI);
    g.strokePath (corde, trait (1.6f));
    const auto f = police (9.0f, false);
    if (appuyee)
    {
        // The fingertip grows with gtrFret, from about 7 to 12 px of half-height, while its lower
        // edge stays at b - 28 on the string. The caption's y uses the same d to stay 4 px above
        // it.
        const float d = 5.0f * frette + 7.0f;
        g.setColour (juce::Colour (200, 150, 141).withAlpha (juce::jlimit (0.0f, 1.0f, 0.35f * frette + 0.25f)));
        g.fillEllipse (xF - d - 3.0f, b - 28.0f - 2.0f * d, 2.0f * d + 6.0f, 2.0f * d);
        texte (g, "finger", SynthUI::TEXT_HI, f, xF - 30.0f, b - 43.0f - 2.0f * d, 60.0f, 11.0f, juce::Justification::centred);
    }
    else
        texte (g, "open string", SynthUI::TEXT_HI, f, xF - 40.0f, b - 56.0f, 80.0f, 11.0f, juce::Justification::centred);

    if (buzz > 0.02f)
    {
        // Buzz shows through opacity alone, from about 0.4 up to 1; the three marks keep their
        // number and size.
        g.setColour (fois (SynthUI::ACCENT, 0.6f * buzz + 0.4f));
        for (int j = 0; j < 3; ++j)
        {
            juce::Path zigzag;
            const float dx = 6.0f * (float) j;
            zigzag.startNewSubPath (xZ - 6.0f + dx, b - 32.0f);
            zigzag.lineTo (xZ - 4.0f + dx, b - 36.0f);
            zigzag.lineTo (xZ - 2.0f + dx, b - 32.0f);
            g.strokePath (zigzag, trait (1.2f));
        }
        texte (g, "buzz", SynthUI::ACCENT, f, xZ + 12.0f, b - 40.0f, 40.0f, 11.0f, juce::Justification::centredLeft);
    }

    juce::Path main;
    main.startNewSubPath (xB - 30.0f, b - 43.0f);
    main.quadraticTo (xB - 26.0f, b - 66.0f, xB + 4.0f, b - 66.0f);
    main.quadraticTo (xB + 24.0f, b - 64.0f, xB + 22.0f, b - 46.0f);
    main.closeSubPath();
    // The fill goes from 0.06 to 0.56 with gtrMute. The dashed outline does not depend on it, so
    // the palm can still be found at 0.
    g.setColour (fois (SynthUI::TEXT_MID, 0.5f * paume + 0.06f));
    g.fillPath (main);
    g.setColour (fois (SynthUI::ACCENT, 0.7f));
    tirets (g, main, 3.0f, 2.0f, 1.0f);
    {
        // Over the palm, held inside the view where the palm lies near its right edge.
        const juce::String palm (juce::CharPointer_UTF8 ("palm \xc2\xb7 press \xe2\x86\x93"));
        const float tw = std::ceil (f.getStringWidthFloat (palm)) + 2.0f;
        // Centred on the bridge, then pushed left by the right margin, then held by the left one,
        // which wins when the text is too wide. With w = 200 and tw = 80, centring gives x + 140
        // and the right margin brings it to x + 116.
        const float left = std::max (x + 4.0f, std::min (xB - 0.5f * tw, x + w - 4.0f - tw));
        texte (g, palm, SynthUI::ACCENT, f, left, b - 80.0f, tw, 11.0f, juce::Justification::centred);
    }
    texte (g, "pitch bend slides the finger along the string", SynthUI::TEXT_LO, f, x + 10.0f, b - 13.0f, w - 20.0f, 11.0f,
           juce::Justification::centredLeft);
}

// Plots the body's gain over a logarithmic axis from 60 Hz to 8 kHz, around a dashed line at y0
// that stands for a gain of 1.
void dessinerReponseCaisse (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    using namespace PhysIdx;
    const float x = z.getX(), y = z.getY(), h = z.getHeight(), r = z.getRight(), b = z.getBottom();
    titre (g, "WHAT THE BODY ADDS", x, y, 160.0f);
    texte (g, "dashed line = the dry string", SynthUI::TEXT_LO, police (9.0f, false), r - 180.0f, y + 4.0f, 170.0f, 12.0f,
           juce::Justification::centredRight);
    const float xL = x + 12.0f, xR = r - 12.0f, W = xR - xL, y0 = y + 0.62f * h;
    const float etendue = std::log (8000.0f / 60.0f);
    // Equal ratios take equal widths: 693 Hz, the geometric mean of the two ends, falls in the
    // middle.
    auto X = [xL, W, etendue] (float f) { return xL + W * std::log (f / 60.0f) / etendue; };
    const int corps = juce::roundToInt (p.get (gtrBody));
    const float taille = p.get (gtrSize), air = p.get (gtrAir), table = p.get (gtrTop), mix = p.get (gtrMix);
    const float s = M::bodySizeFactor (taille);
    auto Y = [&] (float f) {
        const float a = M::bodyResponse (f, corps, taille, air, table, mix);
        // 1.6 px per decibel, so a gain of 2 is about 9.6 px above y0. The result is held 16 px
        // inside the view; jlimit expects its lower bound not to exceed the upper, which needs a
        // height of at least 32 px.
        return juce::jlimit (y + 16.0f, b - 16.0f, y0 - 1.6f * 20.0f * std::log10 (std::max (a, 0.001f)));
    };

    g.setColour (SynthUI::TEXT_LO);
    segmentTirete (g, xL, y0, xR, y0, 3.0f, 3.0f, 1.0f);
    g.setColour (fois (SynthUI::ACCENT, 0.75f));
    for (float f : { 82.41f, 110.0f, 146.83f, 196.0f, 246.94f, 329.63f })
        g.drawLine (X (f), y0, X (f), y0 - 6.0f - 22.0f * p.get (gtrSymp), 1.4f);

    juce::Path courbe;
    for (float px = xL; px <= xR; px += 2.0f)
    {
        // The inverse of X: it finds the frequency under each second pixel, which spaces the
        // samples evenly on screen. The first px is xL itself, so the equality below is exact.
        const float f = 60.0f * std::exp ((px - xL) / W * etendue);
        if (px == xL)
            courbe.startNewSubPath (px, Y (f));
        else
            courbe.lineTo (px, Y (f));
    }
    // The path is empty when the view is too narrow for the loop to run once.
    if (! courbe.isEmpty())
    {
        juce::Path aire (courbe);
        aire.lineTo (xR, b - 16.0f);
        aire.lineTo (xL, b - 16.0f);
        aire.closeSubPath();
        g.setColour (fois (SynthUI::ACCENT, 0.1f));
        g.fillPath (aire);
        g.setColour (fois (SynthUI::TEXT_HI, 0.85f));
        g.strokePath (courbe, trait (1.6f));
    }
    // A body number outside 1 to 3 falls back to the first table instead of being passed on.
    const auto* modes = Physique::CaisseGuitare::modes (corps >= 1 && corps <= 3 ? corps : 0);
    for (int i : { 0, 1 })
    {
        // The size factor shifts the mode, so the label follows the curve when gtrSize moves.
        // Entries 0 and 1 are read, so a mode table needs at least two.
        const float f = modes[i].hz * s;
        const float yl = juce::jlimit (y + 14.0f, b - 16.0f, Y (f) - 16.0f);
        texte (g, i == 0 ? "AIR" : "TOP", SynthUI::TEXT_HI, police (9.0f, true), X (f) - 20.0f, yl, 40.0f, 11.0f, juce::Justification::centred);
    }
    const auto f = police (9.0f, false);
    texte (g, "the other strings (SYMP)", SynthUI::ACCENT, f, X (250.0f) + 4.0f, y0 + 4.0f, 160.0f, 11.0f, juce::Justification::centredLeft);
    texte (g, "60 Hz", SynthUI::TEXT_LO, f, xL, b - 14.0f, 50.0f, 11.0f, juce::Justification::centredLeft);
    texte (g, "1 kHz", SynthUI::TEXT_LO, f, X (1000.0f) - 25.0f, b - 14.0f, 50.0f, 11.0f, juce::Justification::centred);
    texte (g, "8 kHz", SynthUI::TEXT_LO, f, xR - 50.0f, b - 14.0f, 50.0f, 11.0f, juce::Justification::centredRight);
}

// Shows the spread as dots on a line from L to R: one large dot in mono, otherwise six dots moved
// apart by the width setting, which mono does not read.
void dessinerStereo (juce::Graphics& g, juce::Rectangle<float> z, const PhysiqueParams& p)
{
    const float x = z.getX(), y = z.getY(), w = z.getWidth(), h = z.getHeight(), r = z.getRight(), b = z.getBottom();
    titre (g, "STEREO", x, y);
    const juce::Point<float> c (x + w / 2.0f, y + h / 2.0f + 6.0f);
    g.setColour (SynthUI::BORDER);
    g.drawLine (x + 24.0f, c.y, r - 24.0f, c.y, 1.2f);
    const auto f9 = police (9.0f, false);
    texte (g, "L", SynthUI::TEXT_LO, f9, x + 8.0f, c.y - 6.0f, 12.0f, 12.0f, juce::Justification::centredLeft);
    texte (g, "R", SynthUI::TEXT_LO, f9, r - 20.0f, c.y - 6.0f, 12.0f, 12.0f, juce::Justification::centredLeft);
    const bool mono = p.get (PhysIdx::playMono) > 0.5f;
    if (mono)
    {
        g.setColour (fois (SynthUI::TEXT_HI, 0.85f));
        g.fillEllipse (c.x - 11.0f, c.y - 11.0f, 22.0f, 22.0f);
    }
    else
    {
        // With w = 248 and full width this is 90 px, so the outer dots stop 10 px short of the
        // line's ends and the others sit at 54 and 18 px. At width 0 all six fall on the centre.
        const float ecart = p.get (PhysIdx::width) * (w - 48.0f) * 0.45f;
        g.setColour (fois (SynthUI::TEXT_HI, 0.55f));
        for (float k : { -1.0f, -0.6f, -0.2f, 0.2f, 0.6f, 1.0f })
            g.fillEllipse (c.x + k * ecart - 6.0f, c.y - 6.0f, 12.0f, 12.0f);
    }
    texte (g, "GUITAR", SynthUI::TEXT_HI, police (10.0f, true), c.x - 40.0f, c.y - 32.0f, 80.0f, 12.0f, juce::Justification::centred);
    texte (g, mono ? "MONO: one string" : "one string per finger, spread by WIDTH", SynthUI::TEXT_LO, f9, x + 10.0f, b - 16.0f, w - 20.0f,
           12.0f, juce::Justification::centredLeft);
}
} // namespace GuitareUI
