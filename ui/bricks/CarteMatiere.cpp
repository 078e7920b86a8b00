/*
 * Draws and edits one object's material on a pad, hardness across and brightness upwards, or, from
 * type 7 on, shows the partials of a captured sound. Both modes read a parameter block starting at
 * premier, where offsets 1 to 4 hold the type, tenue, durete and brillance. Clicks and drags on
 * the pad write there through ecrire() and then call surChange; a click on a partial changes
 * partielChoisi and calls surPartiel. Painting and hit tests share centre(), etiquette() and
 * partialX(), so a change to one of these moves the picture and its click zones together.
 */
#include "ui/bricks/CarteMatiere.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace Matieres
{
namespace
{
juce::Colour halfAlpha (juce::Colour c) { return c.withAlpha ((juce::uint8) 0x80); }
// Used both to draw the labels and to measure them in pointSous(), so the click zones fit the
// text.
juce::Font labelFont() { return PhysiqueUI::police (9.5f, true).withExtraKerningFactor (0.05f); }
} // namespace

CarteMatiere::CarteMatiere() { setName ("carteMatiere"); }

int CarteMatiere::type() const noexcept
{
    // The type is stored as a float, hence the rounding; without parameters it counts as type 0.
    return params == nullptr ? 0 : juce::roundToInt (params->get (premier + 1));
}

// Block 145 reads capture slot 1, any other block slot 0. The acquire load makes the contents of a
// table published with a release store visible here. The result is null while there is no capture.
const Physique::TableCapturee* CarteMatiere::table() const noexcept
{
    return params == nullptr ? nullptr : params->captures[premier == 145 ? 1u : 0u].load (std::memory_order_acquire);
}

const Physique::RetouchesCapture* CarteMatiere::retouches() const noexcept
{
    return params == nullptr ? nullptr : &params->retouches[premier == 145 ? 1 : 0];
}

// Needs params to be set: mouseDown() returns early without them, and glisse is raised after that
// check.
void CarteMatiere::ecrire (int decalage, float valeur) { params->set (premier + decalage, valeur); }

// Maps durete 0..1 to x from 12 to w - 10, and brillance -1..1 to y from h - 18 up to 18. On a 222
// x 136 pad, durete 0.5 and brillance 0 give (112, 68). suivre() is the inverse, so the margins
// must change in both.
juce::Point<float> CarteMatiere::centre (const Point& p) const noexcept
{
    const float w = (float) getWidth(), h = (float) getHeight();
    return { 12.0f + p.durete * (w - 22.0f), 18.0f + (1.0f - (p.brillance + 1.0f) / 2.0f) * (h - 36.0f) };
}

// Gives the label box for a text t px wide, moved so that it stays on the pad: beside the point
// near the bottom edge, otherwise above or below it as the point asks. Near the right edge the
// text ends at the point, near the left edge it starts there, and elsewhere it is centred. The
// bottom test comes first and so wins in the corners.
CarteMatiere::LabelBox CarteMatiere::etiquette (const Point& p, float t) const noexcept
{
    const auto c = centre (p);
    const float w = (float) getWidth(), h = (float) getHeight();
    if (c.y > h - 32.0f)
        return { { c.x + 9.0f, c.y - 6.0f, t + 4.0f, 12.0f }, juce::Justification::centredLeft };
    const float haut = p.etiquetteDessous ? c.y + 8.0f : c.y - 19.0f;
    if (c.x > w - 60.0f)
        return { { c.x - t, haut, t + 4.0f, 12.0f }, juce::Justification::centredRight };
    if (c.x < 50.0f)
        return { { c.x - 4.0f, haut, t + 4.0f, 12.0f }, juce::Justification::centredLeft };
    return { { c.x - (t + 4.0f) / 2.0f, haut, t + 4.0f, 12.0f }, juce::Justification::centred };
}

// A point is hit within 9 px of its centre or on its label widened by 2 px on each side. Where
// zones overlap, the first point in the family's order wins. Types above 4 give no hit, so a click
// there goes straight to dragging.
const Point* CarteMatiere::pointSous (juce::Point<float> q) const
{
    const int t = std::max (0, type());
    const auto* f = familyOf (t);
    if (params == nullptr || t > 4 || f == nullptr)
        return nullptr;
    const auto font = labelFont();
    for (int i = 0; i < f->nombre; ++i)
    {
        const auto& p = f->points[i];
        if (centre (p).getDistanceFrom (q) < 9.0f)
            return &p;
        const float largeur = font.getStringWidthFloat (p.nom);
        const auto b = etiquette (p, largeur).boite;
        if (q.x >= b.getX() - 2.0f && q.x < b.getX() - 2.0f + largeur + 8.0f && q.y >= b.getY() - 2.0f && q.y < b.getY() + 14.0f)
            return &p;
    }
    return nullptr;
}

// Undoes centre(): on a 222 x 136 pad, (112, 68) gives durete 0.5 and brillance 0. The limits pin
// the values at the pad's edges when a drag leaves it.
void CarteMatiere::suivre (juce::Point<float> p)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    ecrire (3, juce::jlimit (0.0f, 1.0f, (p.x - 12.0f) / (w - 22.0f)));
    ecrire (4, juce::jlimit (-1.0f, 1.0f, 1.0f - 2.0f * (p.y - 18.0f) / (h - 36.0f)));
    repaint();
    if (surChange)
        surChange();
}

// Places partial j on an octave scale of seven steps, from ratio 0.25 at the left to 32 at the
// right; ratio 1 on a 160 px width falls at 10 + 2/7 x 140 = 50. editTune is in cents, so 1200
// moves a partial one step. The floor of 0.01 keeps log2 away from zero. The caller must have
// checked that the table exists.
float CarteMatiere::partialX (int j) const noexcept
{
    const auto* tab = table();
    const auto* e = retouches();
    const float r = tab->ratios[j] * std::pow (2.0f, e->editTune[(size_t) j].load() / 1200.0f);
    const float u = juce::jlimit (0.0f, 1.0f, (std::log2 (std::max (r, 0.01f)) + 2.0f) / 7.0f);
    return 10.0f + u * ((float) getWidth() - 20.0f);
}

int CarteMatiere::partialAt (float x) const
{
    const auto* tab = table();
    if (tab == nullptr)
        return -1;
    int choisi = -1;
    // Starting from 9 makes this the reach as well: a partial 9 px away or more is not taken, and
    // the result stays -1. At equal distance the lower index wins.
    float best = 9.0f;
    for (int j = 0; j < std::min (tab->count, 32); ++j)
    {
        const float d = std::abs (x - partialX (j));
        if (d < best)
        {
            best = d;
            choisi = j;
        }
    }
    return choisi;
}

// Zero-based index of the partial the key plays. It uses the table and params unchecked, so it may
// be called only once both are known to exist.
int CarteMatiere::keyPartial() const noexcept
{
    return table()->partielCle (juce::roundToInt (params->get (premier == 145 ? PhysIdx::bCapKey : PhysIdx::aCapKey)));
}

void CarteMatiere::mouseMove (const juce::MouseEvent& e)
{
    setMouseCursor (pointSous (e.position) != nullptr ? juce::MouseCursor::PointingHandCursor
                                                      : juce::MouseCursor::CrosshairCursor);
}

void CarteMatiere::mouseDown (const juce::MouseEvent& e)
{
    if (params == nullptr)
        return;
    if (type() >= 7)
    {
        // Cleared so that a drag following a click on the partials can't write durete and
        // brillance.
        glisse = false;
        const auto* tab = table();
        const float h = (float) getHeight();
        if (tab == nullptr || tab->count <= 0 || e.position.y < 28.0f || e.position.y > h - 18.0f)
            return;
        const int j = partialAt (e.position.x);
        // A click away from the partials keeps the earlier choice.
        if (j < 0)
            return;
        partielChoisi = j;
        repaint();
        if (surPartiel)
            surPartiel();
        return;
    }
    if (const auto* p = pointSous (e.position))
    {
        // A named point sets tenue as well, which a free drag leaves as it was. glisse goes off so
        // that a small movement of the held mouse doesn't pull the values away from the point.
        ecrire (3, p->durete);
        ecrire (4, p->brillance);
        ecrire (2, p->tenue);
        glisse = false;
        repaint();
        if (surChange)
            surChange();
        return;
    }
    glisse = true;
    suivre (e.position);
}

void CarteMatiere::mouseDrag (const juce::MouseEvent& e)
{
    if (glisse)
        suivre (e.position);
}

void CarteMatiere::paint (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 6.0f);
    g.setColour (SynthUI::BORDER);
    g.drawRoundedRectangle (0.5f, 0.5f, w - 1.0f, h - 1.0f, 6.0f, 1.0f);
    if (params == nullptr)
        return;
    if (type() >= 7)
        paintCapture (g);
    else
        paintMaterials (g);
}

void CarteMatiere::paintMaterials (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    g.setColour (halfAlpha (SynthUI::BORDER));
    // The guards skip the grid when the pad is too small for its margins, where the sizes would
    // turn negative. The vertical lines mark durete at 0.25, 0.5 and 0.75, and the horizontal one
    // brillance 0.
    if (h - 18.0f > 18.0f)
        for (int k = 1; k <= 3; ++k)
            g.fillRect ((float) juce::roundToInt (12.0f + (float) k / 4.0f * (w - 22.0f)), 18.0f, 1.0f, h - 36.0f);
    if (w - 10.0f > 12.0f)
        g.fillRect (12.0f, (float) juce::roundToInt (18.0f + (h - 36.0f) / 2.0f), w - 22.0f, 1.0f);

    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.0f, true).withExtraKerningFactor (0.08f));
    g.drawText ("MADE OF", juce::Rectangle<float> (12.0f, 3.0f, 80.0f, 12.0f), juce::Justification::centredLeft, false);
    g.setFont (PhysiqueUI::police (9.0f, false));
    g.drawText (juce::CharPointer_UTF8 ("bright \xe2\x86\x91"), juce::Rectangle<float> (w - 90.0f, 3.0f, 80.0f, 12.0f),
                juce::Justification::centredRight, false);
    g.drawText (juce::CharPointer_UTF8 ("hard \xe2\x86\x92"), juce::Rectangle<float> (w - 90.0f, h - 14.0f, 80.0f, 12.0f),
                juce::Justification::centredRight, false);

    const int t = std::max (0, type());
    const float durete = params->get (premier + 3), brillance = params->get (premier + 4);
    if (const auto* f = familyOf (t))
    {
        // The point nearest to the present values is lit, even when they don't match it exactly.
        const int n = nearestPoint (*f, durete, brillance);
        const auto font = labelFont();
        g.setFont (font);
        for (int i = 0; i < f->nombre; ++i)
        {
            const auto& p = f->points[i];
            const auto c = centre (p);
            namedPoint (g, c, i == n);
            // A fixed text width of 72 is enough here: the justification holds the text at the
            // same end or centre as the measured box in pointSous().
            const auto e = etiquette (p, 72.0f);
            const float gauche = e.justification == juce::Justification::centredRight ? c.x - 72.0f
                               : e.justification == juce::Justification::centred      ? c.x - 38.0f
                                                                                      : e.boite.getX();
            g.drawText (p.nom, juce::Rectangle<float> (gauche, e.boite.getY(), 76.0f, 12.0f), e.justification, false);
        }
    }
    else
    {
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (PhysiqueUI::police (10.0f, false));
        g.drawText ("no names for this object", juce::Rectangle<float> (0.0f, 0.55f * h, w, 0.45f * h),
                    juce::Justification::centredTop, false);
    }
    // The same mapping as centre(), with the live values, so the ring lands exactly on a named
    // point after a click on it. It is drawn last to stay above the points and labels.
    const juce::Point<float> m (12.0f + durete * (w - 22.0f), 18.0f + (1.0f - (brillance + 1.0f) / 2.0f) * (h - 36.0f));
    g.setColour (SynthUI::TEXT_HI);
    g.drawEllipse (m.x - 7.0f, m.y - 7.0f, 14.0f, 14.0f, 2.0f);
    g.fillEllipse (m.x - 2.5f, m.y - 2.5f, 5.0f, 5.0f);
}

void CarteMatiere::paintCapture (juce::Graphics& g)
{
    const float w = (float) getWidth(), h = (float) getHeight();
    const auto* tab = table();
    if (tab == nullptr || tab->count <= 0)
    {
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (PhysiqueUI::police (11.0f, true));
        g.drawText ("NO SOUND YET", juce::Rectangle<float> (0.0f, 0.2f * h, w, 0.3f * h), juce::Justification::centredBottom, false);
        g.setColour (SynthUI::TEXT_LO);
        g.setFont (PhysiqueUI::police (10.0f, false));
        g.drawFittedText ("Drop a .wav of something struck\non SOFT, at left (a glass, a pot,\na bell), or click CAPTURE",
                          8, juce::roundToInt (0.55f * h), std::max (0, (int) w - 16), std::max (0, juce::roundToInt (0.45f * h - 22.0f)),
                          juce::Justification::centredTop, 3, 1.0f);
        return;
    }
    const auto& e = *retouches();
    const int n = std::min (tab->count, 32);
    g.setColour (halfAlpha (SynthUI::BORDER));
    if (w - 10.0f > 10.0f)
        g.fillRect (10.0f, (float) juce::roundToInt (h - 22.0f), w - 20.0f, 1.0f);
    // The eight lines are the octave steps of partialX(): k = 0 is ratio 0.25, k = 2 is ratio 1
    // and k = 7 is ratio 32.
    if (h - 22.0f > 34.0f)
        for (int k = 0; k <= 7; ++k)
            g.fillRect ((float) juce::roundToInt (10.0f + (float) k / 7.0f * (w - 20.0f)), 34.0f, 1.0f, h - 56.0f);

    const int cle = keyPartial();
    // The longest ring after edits, muted partials included, is the reference for the opacity
    // below. Its start at 0.001 prevents a division by zero. editRing counts in doublings: 1 makes
    // a ring twice as long.
    float rmax = 0.001f;
    for (int j = 0; j < n; ++j)
        rmax = std::max (rmax, tab->rings[j] * std::pow (2.0f, e.editRing[(size_t) j].load()));
    const float y0 = h - 22.0f;
    for (int j = 0; j < n; ++j)
    {
        const float x = partialX (j);
        // Level in dB plus the edit; the floor of 0.0001 stops a silent partial at -80 dB instead
        // of minus infinity.
        const float niveau = 20.0f * std::log10 (std::max (tab->levels[j], 0.0001f)) + e.editLevel[(size_t) j].load();
        const float anneau = tab->rings[j] * std::pow (2.0f, e.editRing[(size_t) j].load());
        // The height runs from -48 dB to 0 dB over h - 56 px, and louder partials stay at the top.
        // With h = 156, a level of 0.5 is about -6 dB and gives some 87 px. Below the range 2 px
        // remain, so the partial can still be seen.
        const float hb = niveau >= -48.0f ? std::max (2.0f, (1.0f + std::min (0.0f, niveau) / 48.0f) * (h - 56.0f)) : 2.0f;
        if (j == partielChoisi)
        {
            const juce::Rectangle<float> zone (x - 5.0f, 30.0f, 10.0f, h - 52.0f);
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x2e));
            g.fillRoundedRectangle (zone, 2.0f);
            g.setColour (SynthUI::ACCENT);
            g.drawRoundedRectangle (zone, 2.0f, 1.0f);
        }
        // A muted partial keeps its height but is drawn dashed, without the ring's opacity or the
        // key's accent.
        if (e.editMute[(size_t) j].load() != 0)
        {
            const float dashes[] = { 2.0f, 3.0f };
            g.setColour (SynthUI::TEXT_LO);
            g.drawDashedLine ({ x, y0, x, y0 - hb }, dashes, 2, 1.0f);
        }
        else
        {
            // Ring length shows as opacity between 0.25 and 1: half the longest ring gives 0.625.
            const float opacity = 0.25f + 0.75f * std::max (0.0f, std::min (1.0f, anneau / rmax));
            g.setColour ((j == cle ? SynthUI::ACCENT : SynthUI::TEXT_HI).withMultipliedAlpha (opacity));
            g.drawLine (x, y0, x, y0 - hb, j == partielChoisi ? 3.0f : 2.0f);
        }
    }
    g.setColour (SynthUI::TEXT_LO);
    g.setFont (PhysiqueUI::police (9.5f, false));
    juce::String info;
    // The choice may date from a table with more partials, so it is checked against n before it
    // indexes the arrays; outside it, the key's partial is named instead.
    if (partielChoisi >= 0 && partielChoisi < n)
    {
        const int s = partielChoisi;
        // Ratio 2 on a root of 200 with an edit of 1200 cents gives 800. The number shown before
        // it counts from 1.
        const float f = tab->ratios[s] * tab->root * std::pow (2.0f, e.editTune[(size_t) s].load() / 1200.0f);
        info = "partial " + juce::String (s + 1) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + PhysiqueUI::fHz (f);
    }
    else
    {
        info = "the key plays partial " + juce::String (cle + 1);
    }
    g.drawText (info, juce::Rectangle<float> (14.0f, h - 18.0f, 150.0f, 14.0f), juce::Justification::centredLeft, false);
}
} // namespace Matieres
