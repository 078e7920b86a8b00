/*
 * Turns the instrument's live readings into the state behind the pitch ruler, the animated mark
 * and the three gauges, then paints them. readLevel and readPlayed take the readings and report
 * whether something drawn has changed; the drawing methods are const and paint from what those two
 * stored. readLevel takes the held note and its bend from the last readPlayed, so the mark's tilt
 * is as recent as that call. The smoothing advances once per readLevel call, which ties its speed
 * to the polling pace.
 */
#include "ui/front/FrontPlayMeters.h"
#include "ui/front/FrontCanvas.h"
#include "ui/kit/RegleTactivane.h"
#include "ui/style/TactivaneCouleurs.h"
#include "instrument/LiveReadings.h"
#include <cmath>

using C = TactivaneCouleurs;

namespace
{
const juce::String dash (juce::CharPointer_UTF8 ("\xe2\x80\x94"));

juce::Rectangle<float> boite (const char* cle) { return FrontCanvas::boite (cle); }

/** The wave ribbon of the mark: a closed band around y = 16 - 2.3 cos((x - 9.25) 2 pi / 9),
    x 5.89 to 26.11, y 11.84 to 20.16 of the 32-unit box. */
juce::Path waveRibbon()
{
    juce::Path p;
    constexpr float half = 1.86f, amplitude = 2.3f, x0 = 5.89f, x1 = 26.11f;
    const auto y = [] (float x) { return 16.0f - amplitude * std::cos ((x - 9.25f) * juce::MathConstants<float>::twoPi / 9.0f); };
    // The upper edge is traced left to right and the lower one back right to left, so the closed
    // outline does not cross itself.
    p.startNewSubPath (x0, y (x0) - half);
    for (float x = x0 + 0.25f; x < x1; x += 0.25f)
        p.lineTo (x, y (x) - half);
    // Steps of 0.25 from x0 stop at 25.89, so the exact end is added by hand.
    p.lineTo (x1, y (x1) - half);
    p.lineTo (x1, y (x1) + half);
    for (float x = x1 - 0.25f; x > x0; x -= 0.25f)
        p.lineTo (x, y (x) + half);
    p.lineTo (x0, y (x0) + half);
    p.closeSubPath();
    return p;
}
} // namespace

bool FrontPlayMeters::readLevel (const LiveReadings& lu)
{
    // The ring in time order, oldest first, from the write position.
    const int debut = lu.scopeWriteIndex.load (std::memory_order_relaxed);
    // The write position is the oldest place: with 4 places and position 3 the order read is 3, 0,
    // 1, 2. The ring must hold at least as many places as `scope`.
    const int n = (int) scope.size();
    for (int i = 0; i < n; ++i)
        scope[(size_t) i] = lu.scopeRing[(size_t) ((debut + i) % n)].get();
    double somme = 0.0;
    // Root mean square of the newest 2048 samples; `scope` must hold at least that many, or the
    // index would go below zero.
    for (int i = n - 2048; i < n; ++i)
        somme += (double) scope[(size_t) i] * (double) scope[(size_t) i];
    // The gain of 3.5 turns a level of 0.2 into 0.7 and reaches the ceiling of 1 near 0.286.
    const float levelRead = juce::jmin (1.0f, (float) std::sqrt (somme / 2048.0) * 3.5f);
    // Rises fast and falls slowly: towards 1 from 0 it goes 0.6, 0.84; towards 0 from 1 it goes
    // 0.82, 0.67.
    niveau += (levelRead - niveau) * (levelRead > niveau ? 0.6f : 0.18f);
    // A bend of 2 semitones either way is full tilt; with no note held the mark returns upright.
    const float cible = noteTenue ? juce::jlimit (-1.0f, 1.0f, played.bend / 2.0f) : 0.0f;
    inclinaison += (cible - inclinaison) * 0.25f;
    // A quarter of the remaining distance per call would keep creeping, so the last 0.002 is
    // jumped.
    if (std::abs (cible - inclinaison) < 0.002f)
        inclinaison = cible;
    // Compared with what was last reported for drawing, not with the previous call, so slow drifts
    // add up: steps of 0.004 pass 0.01 on the third.
    if (std::abs (niveau - niveauDessine) > 0.01f || std::abs (inclinaison - inclinaisonDessinee) > 0.003f)
    {
        niveauDessine = niveau;
        inclinaisonDessinee = inclinaison;
        return true;
    }
    return false;
}

FrontPlayMeters::PlayedChanges FrontPlayMeters::readPlayed (const LiveReadings& lu)
{
    played.lire (lu.mpeChannels);
    PlayedChanges changes;
    // `played` is already new here while noteTenue, hauteursPrecedentes and jaugesLues still hold
    // the previous reading. They may be overwritten only after the comparisons.
    changes.ruler = played.noteTenue != noteTenue || played.hauteurs != hauteursPrecedentes;
    // A gauge shows its value only while a note is held: a value that moves with no note held
    // changes nothing drawn.
    const std::array<float, 3> valeurs { played.pression, played.bend, played.slide };
    // The start or end of a note changes all three gauges, as they switch between a number and the
    // dash.
    for (size_t j = 0; j < 3; ++j)
        changes.gauges[j] = played.noteTenue != noteTenue || (played.noteTenue && valeurs[j] != jaugesLues[j]);
    noteTenue = played.noteTenue;
    if (changes.ruler)
        hauteursPrecedentes = played.hauteurs;
    jaugesLues = valeurs;
    return changes;
}

void FrontPlayMeters::drawRuler (juce::Graphics& g) const
{
    RegleTactivane::dessiner (g, boite ("pr.regle"), 36, played.hauteurs);
}

void FrontPlayMeters::dessinerMarque (juce::Graphics& g) const
{
    // Outer radius 15.4, inner 13.2. The two circles are traced in opposite directions, which
    // leaves the inner one as a hole. The static paths are built once, on the first call.
    static const juce::Path anneau = juce::Drawable::parseSVGPath (
        "M0.6 16A15.4 15.4 0 1 0 31.4 16A15.4 15.4 0 1 0 0.6 16ZM2.8 16A13.2 13.2 0 1 1 29.2 16A13.2 13.2 0 1 1 2.8 16Z");
    static const juce::Path vague = []
    {
        juce::Path p;
        const auto r = waveRibbon();
        // The wave's period is 9, so copies shifted by 9 overlap in phase. Together they span
        // -3.11 to 35.11 and still cover the disc (5.6 to 26.4) when tilt shifts them by 4.5.
        for (const float dx : { -9.0f, 0.0f, 9.0f })
            p.addPath (r, juce::AffineTransform::translation (dx, 0.0f));
        return p;
    }();
    static const juce::Path axe = []
    {
        juce::Path p;
        for (float x = -4.0f; x <= 36.0f; x += 0.25f)
        {
            const float y = 16.0f - 2.3f * std::cos ((x - 9.25f) * juce::MathConstants<float>::twoPi / 9.0f);
            // The exact float comparison holds on the first pass because x still has its literal
            // starting value.
            if (x == -4.0f) p.startNewSubPath (x, y); else p.lineTo (x, y);
        }
        return p;
    }();

    const auto r = boite ("pr.icone");
    if (r.isEmpty())
        return;
    const float lvl = juce::jlimit (0.0f, 1.0f, 1.6f * niveau);
    // Fits the 32-unit drawing in the box and centres it: a box of 40 by 48 gives scale 1.25 and a
    // vertical offset of 4.
    const float s = juce::jmin (r.getWidth() / 32.0f, r.getHeight() / 32.0f);
    const auto t = juce::AffineTransform::scale (s).translated ((r.getWidth() - 32.0f * s) / 2.0f + r.getX(),
                                                                (r.getHeight() - 32.0f * s) / 2.0f + r.getY());
    // Stroking applies the transform to the path's points, not to the line's thickness, so stroke
    // widths are scaled by `u`.
    const float u = r.getWidth() / 32.0f;
    // The shift comes before the scaling, in drawing units; full tilt is half a period.
    const auto tShifted = juce::AffineTransform::translation (4.5f * juce::jlimit (-1.0f, 1.0f, inclinaison), 0.0f).followedBy (t);
    juce::Path disc;
    disc.addEllipse (5.6f, 5.6f, 20.8f, 20.8f);
    disc.applyTransform (t);

    if (lvl > 0.01f)
    {
        g.setColour (C::toucher.withAlpha (0.18f * lvl));
        g.drawEllipse (r.reduced (0.6f * u), 2.6f * u);
    }
    g.setColour (C::texteVif.withAlpha (0.8f + 0.2f * lvl));
    g.fillPath (anneau, t);

    juce::Graphics::ScopedSaveState etat (g);
    // Holds to the end of the method: the glow and the wave are cut to the disc, while the ring
    // above is not.
    g.reduceClipRegion (disc);
    if (lvl > 0.01f)
    {
        // Widest and faintest first, so the layers build up towards the centre line.
        const std::pair<float, float> strokes[] = { { 9.7f, 0.07f }, { 7.3f, 0.13f }, { 5.5f, 0.22f } };
        for (const auto& [strokeWidth, alpha] : strokes)
        {
            g.setColour (C::toucher.withAlpha (alpha * lvl));
            g.strokePath (axe, juce::PathStrokeType (strokeWidth * u, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), tShifted);
        }
    }
    g.setColour (C::toucher.withAlpha (0.78f + 0.22f * lvl).interpolatedWith (C::texteVif, 0.45f * lvl));
    g.fillPath (vague, tShifted);
}

void FrontPlayMeters::dessinerJauges (juce::Graphics& g) const
{
    static const char* const noms[] = { "PRESS", "GLIDE", "TIMBRE" };
    const float valeurs[] = { played.pression, played.bend, played.slide };
    for (int j = 0; j < 3; ++j)
    {
        const auto r = FrontCanvas::boite ("pr.jauge" + juce::String (j + 1));
        if (r.isEmpty())
            continue;
        g.setFont (FrontCanvas::police (9.5f, true, 0.06f));
        g.setColour (C::texteDoux);
        FrontCanvas::texteSurBase (g, noms[j], r.getX() + 300.0f, r.getY() + 9.0f, juce::Justification::centredLeft);
        const float v = valeurs[j];
        juce::String texte = dash;
        // The bend gets a sign and a unit, such as "+0.50 st"; a negative number brings its own
        // minus.
        if (noteTenue)
            texte = j == 1 ? (v >= 0.0f ? "+" : "") + juce::String (v, 2) + " st" : juce::String (v, 2);
        g.setFont (FrontCanvas::chiffres (10.5f, noteTenue));
        g.setColour (noteTenue ? C::texteVif : C::texteEteint);
        FrontCanvas::texteSurBase (g, texte, r.getRight() - 300.0f, r.getY() + 9.0f, juce::Justification::centredRight);
        g.setColour (C::piste);
        g.fillRoundedRectangle (r.getX(), r.getY() + 15.0f, r.getWidth(), 4.0f, 2.0f);
        const float m = r.getCentreX();
        if (j == 1)
        {
            g.setColour (C::trait.brighter (0.6f));
            g.fillRect (m - 0.5f, r.getY() + 13.0f, 1.0f, 8.0f);
        }
        // With no note held the gauge ends here, with its track empty.
        if (! noteTenue)
            continue;
        g.setColour (C::toucher);
        if (j == 1)
        {
            // The bend's bar grows from the middle. In a box from 0 to 100, a bend of -1 gives m =
            // 50 and fin = 25, so the bar starts at the smaller of the two and is 25 wide.
            const float fin = m + juce::jlimit (-1.0f, 1.0f, v / 2.0f) * r.getWidth() / 2.0f;
            g.fillRoundedRectangle (juce::jmin (m, fin), r.getY() + 15.0f, std::abs (fin - m), 4.0f, 2.0f);
        }
        else
            g.fillRoundedRectangle (r.getX(), r.getY() + 15.0f, juce::jlimit (0.0f, 1.0f, v) * r.getWidth(), 4.0f, 2.0f);
    }
}
