/*
 * Shows the equaliser's bands as draggable handles over a frequency and level grid, with the
 * spectrum and response curves behind, and edits the bands with the mouse. The shared parameters
 * are the single store: handlers write their atomics, call surChangement and repaint, and paint
 * reads them back. The selected band is an int owned by the caller, reached by pointer, with -1
 * for none. A timer refreshes the spectra and repaints. The static conversions between pixels and
 * frequency or level are used by both drawing and editing, which keeps the handles in line with
 * the grid.
 */
#include "ui/effects/zavav/ProEqGraphe.h"
#include "ui/kit/MenuSeam.h"
#include "ui/kit/Showing.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace ProEqUI
{
const std::array<juce::Colour, 8> couleurBande {
    juce::Colour (0xFFE8922A), juce::Colour (0xFF4FC3F7), juce::Colour (0xFFAED581), juce::Colour (0xFFF06292),
    juce::Colour (0xFFBA68C8), juce::Colour (0xFFFFD54F), juce::Colour (0xFF4DB6AC), juce::Colour (0xFFFF8A65)
};

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
// The axis runs from 10 Hz to 30 kHz, a ratio of 3000.
const double ln3000 = std::log (3000.0);
const juce::Colour dynamicBlue (0xCC4FC3F7);

bool isCut (int forme) noexcept { return forme == ProEq::coupeBas || forme == ProEq::coupeHaut; }

juce::String freqText (double f)
{
    return f < 1000.0 ? juce::String (f, 1) + " Hz" : juce::String (f / 1000.0, 2) + " kHz";
}

} // namespace

// Logarithmic position, so f must be above zero. At a width of 800, 10 Hz falls at 0, 1 kHz at
// about 460 and 30 kHz at 800.
float Graphe::xDeFreq (double f, int w) noexcept
{
    return (float) (w * std::log (f / 10.0) / ln3000);
}

// Inverse of xDeFreq, held to 10 Hz .. 30 kHz when x lies outside the width. At a width of 800, x
// = 400 gives about 548 Hz. A width of 0 counts as 1 to avoid dividing by zero.
double Graphe::freqDeX (double x, int w) noexcept
{
    const double t = x / (double) juce::jmax (w, 1);
    return t < 0.0 ? 10.0 : 10.0 * std::pow (3000.0, juce::jmin (t, 1.0));
}

// 0 dB sits at mid-height and +/- zoom stops 12 pixels from the edges. With h = 300 and zoom = 12,
// +12 dB is at y = 12, +6 dB at 81 and -12 dB at 288.
float Graphe::yDeDb (double db, int h, float zoom) noexcept
{
    return (float) (h / 2.0 - (h / 2.0 - 12.0) * db / zoom);
}

// Keeps references to the parameters and to the caller's selection, so both must outlive this
// component.
Graphe::Graphe (ProEq::Parametres& p, int& sel, std::function<void()> onChange)
    : parametres (p), selection (&sel), surChangement (std::move (onChange))
{
    setName ("graphe");
    if (parametres.tamponsPossede == nullptr)
        parametres.creerTampons();
    // Sizes the curves and the path once before the timer starts, without waiting for the first
    // bounds change.
    resized();
    startTimer (33);
}

Graphe::~Graphe()
{
    stopTimer();
}

void Graphe::resized()
{
    const int w = getWidth();
    curves.resize (w);
    // About three floats for each pixel column, plus a margin: 2464 at a width of 800.
    spectrumPath.preallocateSpace (juce::jmax (w / 2, 2) * 6 + 64);
}

//==============================================================================
void Graphe::timerCallback()
{
    auto* rings = parametres.tampons.load (std::memory_order_acquire);
    // Asked 30 times a second: the cheap answer, which does not ask the X server each time.
    if (parametres.analyseur.load (relaxed) && Showing::now (*this) && rings != nullptr)
    {
        const double fs = parametres.fsMoteur.load (relaxed);
        analyseur.calculerSpectre (rings->apres, spectreApres, getWidth(), fs);
        if (montrerAvant)
            analyseur.calculerSpectre (rings->avant, spectreAvant, getWidth(), fs);
    }
    // Repaints even with the analyser off, so modulated positions and edits made elsewhere still
    // show.
    repaint();
}

void Graphe::dessinerSpectre (juce::Graphics& g, const std::vector<float>& spectre, juce::Colour colour, bool rempli)
{
    if (spectre.empty())
        return;
    const float h = (float) getHeight();
    spectrumPath.clear();
    spectrumPath.startNewSubPath (0.0f, h);
    // Each entry takes one pixel column, with 0 at the top and -90 at the bottom: at a height of
    // 300, -30 falls at y = 100. The path starts and ends on the bottom edge so that it can be
    // filled.
    for (size_t k = 0; k < spectre.size(); ++k)
        spectrumPath.lineTo ((float) k, juce::jlimit (0.0f, h, h - h * (spectre[k] + 90.0f) / 90.0f));
    spectrumPath.lineTo ((float) spectre.size(), h);
    spectrumPath.closeSubPath();
    g.setColour (colour);
    if (rempli)
        g.fillPath (spectrumPath);
    else
        g.strokePath (spectrumPath, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

//==============================================================================
juce::Point<float> Graphe::handle (int band) const
{
    const auto& b = parametres.bandes[(size_t) band];
    float db = 0.0f;
    // Shapes without gain stay on the 0 dB line. For the others the gain is scaled, then held to
    // the visible range: with a zoom of 12 and a scale of 1, a gain of 20 is drawn at 12 while the
    // stored gain stays 20.
    if (ProEq::porteGain (b.forme.load (relaxed)))
        db = juce::jlimit (-zoomDb, zoomDb, b.gain.load (relaxed) * parametres.echelle.load (relaxed));
    return { xDeFreq (b.freq.load (relaxed), getWidth()), yDeDb (db, getHeight(), zoomDb) };
}

int Graphe::bandAt (juce::Point<float> p) const
{
    int best = -1;
    // A handle is caught from less than 12 pixels away, more than the radius it is drawn with. The
    // nearest active band wins, and on a tie the lowest index.
    float distance = 12.0f;
    for (int k = 0; k < ProEq::nbBandes; ++k)
    {
        if (! parametres.bandes[(size_t) k].active.load (relaxed))
            continue;
        const float d = handle (k).getDistanceFrom (p);
        if (d < distance)
        {
            distance = d;
            best = k;
        }
    }
    return best;
}

void Graphe::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 5.0f);
    g.setFont (SynthUI::captionFont());

    // Frequency grid.
    if (h > 0)
        for (double f : { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 })
        {
            const int x = juce::roundToInt (xDeFreq (f, w));
            g.setColour (SynthUI::BORDER.withAlpha ((juce::uint8) 0xCC));
            g.fillRect (x, 0, 1, h);
            g.setColour (SynthUI::TEXT_LO);
            const auto texte = f < 1000.0 ? juce::String ((int) f) : juce::String ((int) (f / 1000.0)) + "k";
            g.drawText (texte, x + 3, h - 15, 34, 13, juce::Justification::centredLeft, false);
        }

    // Level grid.
    const float pas = zoomDb <= 6.0f ? 2.0f : zoomDb <= 12.0f ? 3.0f : zoomDb <= 24.0f ? 6.0f : 12.0f;
    // The 0.01 margin keeps the top line if the additions round slightly upwards. A zoom of 12
    // steps by 3, giving nine lines from -12 to +12.
    for (float db = -zoomDb; db <= zoomDb + 0.01f; db += pas)
    {
        const int y = juce::roundToInt (yDeDb (db, h, zoomDb));
        const bool zero = std::abs (db) < 0.001f;
        if (w > 0)
        {
            g.setColour (zero ? SynthUI::BORDER : SynthUI::BORDER.withAlpha ((juce::uint8) 140));
            g.fillRect (0, y, w, 1);
        }
        g.setColour (SynthUI::TEXT_LO);
        const int entier = (int) db;
        g.drawText ((entier > 0 ? "+" : "") + juce::String (entier), w - 30, y - 7, 26, 13,
                    juce::Justification::centredRight, false);
    }

    // Analyser.
    if (parametres.analyseur.load (relaxed))
    {
        if (montrerAvant)
            dessinerSpectre (g, spectreAvant, juce::Colours::white.withAlpha ((juce::uint8) 0x2E), false);
        dessinerSpectre (g, spectreApres, SynthUI::ACCENT.withAlpha ((juce::uint8) 0x29), true);
    }

    // Response curves.
    const int sel = *selection;
    curves.paint (g, parametres, sel, zoomDb, w, h);

    // Handles.
    const float echelle = parametres.echelle.load (relaxed);
    const int soloBande = parametres.soloBande.load (relaxed);
    for (int k = 0; k < ProEq::nbBandes; ++k)
    {
        const auto& b = parametres.bandes[(size_t) k];
        if (! b.active.load (relaxed))
            continue;
        const auto centre = handle (k);
        const float r = k == sel ? 9.0f : k == survol ? 8.0f : 7.0f;
        const auto c = b.bypass.load (relaxed) ? juce::Colours::grey : couleurBande[(size_t) k % 8];
        const auto disc = juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (centre);
        g.setColour (k == sel ? c : c.withAlpha ((juce::uint8) 0xD9));
        g.fillEllipse (disc);
        g.setColour (k == sel ? juce::Colours::white : SynthUI::INSET);
        g.drawEllipse (disc, k == sel ? 2.0f : 1.2f);
        const int forme = b.forme.load (relaxed);
        // A ring shows where modulation currently puts the band, joined to the handle by a thin
        // line. The first value is in octaves (1 moves 1 kHz to 2 kHz) and the second is added to
        // the gain in dB.
        if (b.modulee())
        {
            const auto& m = parametres.modCourante[(size_t) k];
            const double fm = juce::jlimit (10.0, 30000.0, b.freq.load (relaxed) * std::exp2 ((double) m[0].load (relaxed)));
            float gm = 0.0f;
            if (ProEq::porteGain (forme))
                gm = juce::jlimit (-zoomDb, zoomDb,
                                   juce::jlimit (-30.0f, 30.0f, b.gain.load (relaxed) + m[1].load (relaxed)) * echelle);
            const juce::Point<float> pm (xDeFreq (fm, w), yDeDb (gm, h, zoomDb));
            g.setColour (c.withAlpha ((juce::uint8) 0xE6));
            g.drawEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (pm), 1.6f);
            g.setColour (c.withAlpha ((juce::uint8) 0x59));
            g.drawLine ({ centre, pm }, 1.0f);
        }
        if (k == soloBande)
        {
            g.setColour (juce::Colours::yellow.withAlpha ((juce::uint8) 0xE6));
            g.drawEllipse (disc.expanded (5.0f), 2.0f);
        }
        g.setColour (SynthUI::INSET);
        g.setFont (juce::Font (9.5f, juce::Font::bold));
        g.drawText (juce::String (k + 1), disc, juce::Justification::centred, false);
        if (b.dyn.load (relaxed) && ProEq::porteGain (forme))
        {
            g.setColour (dynamicBlue);
            // Runs from the handle to the level at the far end of the dynamic range: gain 3 with a
            // range of -6 ends at -3 dB for a scale of 1. The end is not held to the zoom.
            g.drawLine (centre.x, centre.y, centre.x,
                        yDeDb ((b.gain.load (relaxed) + b.plage.load (relaxed)) * echelle, h, zoomDb), 1.5f);
        }
    }

    if (! parametres.bandes[0].active.load (relaxed))
    {
        g.setColour (SynthUI::TEXT_MID);
        g.setFont (SynthUI::labelFont());
        g.drawText ("Double-click to add a band", 0, 0, w, juce::jmax (h - 40, 0), juce::Justification::centred, false);
    }

    // The hovered band comes first; during a drag with nothing hovered, the selected band is
    // described instead.
    const int info = survol >= 0 ? survol : (glisse && sel >= 0 ? sel : -1);
    if (info >= 0 && parametres.bandes[(size_t) info].active.load (relaxed))
        drawInfo (g, info);
}

void Graphe::drawInfo (juce::Graphics& g, int band)
{
    const auto& b = parametres.bandes[(size_t) band];
    const int forme = b.forme.load (relaxed);
    auto texte = juce::String (band + 1) + "  " + ProEq::nomForme (forme) + "   " + freqText (b.freq.load (relaxed));
    // Shows the stored gain, without the scale that moves the handle.
    if (ProEq::porteGain (forme))
        texte << "   " << juce::String (b.gain.load (relaxed), 1) << " dB";
    if (isCut (forme))
        texte << "   " << ProEq::penteDb (b.pente.load (relaxed)) << " dB/oct";
    else
        texte << "   Q " << juce::String (b.q.load (relaxed), 2);
    if (const int canal = b.canal.load (relaxed); canal != 0)
        texte << "   " << ProEq::nomCanal (canal);

    const auto centre = handle (band);
    float bx = centre.x + 12.0f, by = centre.y - 26.0f;
    // The box flips to the left of the handle if it would pass the right edge. At a width of 800
    // and a handle at x = 600, 612 + 260 is beyond 796, so it starts at 328. In the same way it
    // drops below a handle too near the top.
    if (bx + 260.0f > (float) getWidth() - 4.0f)
        bx = centre.x - 12.0f - 260.0f;
    if (by < 4.0f)
        by = centre.y + 12.0f;
    g.setColour (SynthUI::CARD.withAlpha ((juce::uint8) 0xEB));
    g.fillRoundedRectangle (bx, by, 260.0f, 18.0f, 4.0f);
    g.setColour (couleurBande[(size_t) band % 8]);
    g.setFont (SynthUI::captionFont());
    g.drawText (texte, juce::Rectangle<float> (bx + 6.0f, by, 248.0f, 18.0f), juce::Justification::centredLeft, false);
}

//==============================================================================
void Graphe::changeSelection (int band)
{
    *selection = band;
    if (surSelection)
        surSelection (band);
}

void Graphe::mouseMove (const juce::MouseEvent& e)
{
    const int sous = bandAt (e.position);
    if (sous != survol)
    {
        survol = sous;
        repaint();
    }
}

void Graphe::mouseExit (const juce::MouseEvent&)
{
    survol = -1;
    repaint();
}

void Graphe::mouseDown (const juce::MouseEvent& e)
{
    const int j = bandAt (e.position);
    if (j < 0)
        return;
    // Tested before anything else, so an Alt-click deletes a band without selecting it first.
    if (e.mods.isAltDown())
    {
        supprimer (j);
        return;
    }
    if (j != *selection)
        changeSelection (j);
    // The menu returns before the drag state is set, so moving the mouse afterwards does not move
    // the band.
    if (e.mods.isRightButtonDown() || e.mods.isCtrlDown())
    {
        menuBande (j);
        return;
    }
    const auto& b = parametres.bandes[(size_t) j];
    glisse = true;
    // The drag is measured from these starting values, not from the previous event, so rounding
    // and clamping do not build up.
    departSouris = e.position;
    departFreq = b.freq.load (relaxed);
    departGain = b.gain.load (relaxed);
}

void Graphe::mouseDrag (const juce::MouseEvent& e)
{
    const int sel = *selection;
    if (! glisse || sel < 0)
        return;
    auto& b = parametres.bandes[(size_t) sel];
    const int w = getWidth(), h = getHeight();
    // Shift slows the movement: 100 pixels of mouse count as 15.
    const double fine = e.mods.isShiftDown() ? 0.15 : 1.0;
    const double x0 = w * std::log (departFreq / 10.0) / ln3000;
    const double x = (e.position.x - departSouris.x) * fine + x0;
    b.freq.store ((float) juce::jlimit (10.0, 22000.0, freqDeX (x, w)));
    if (ProEq::porteGain (b.forme.load (relaxed)))
    {
        // The floor keeps the division below away from zero when the scale is turned right down.
        const double echelle = juce::jmax ((double) parametres.echelle.load (relaxed), 0.05);
        // Dragging up raises the gain. With h = 300 and a zoom of 12, a pixel is worth 0.08 dB, so
        // 50 pixels up add 4 dB, or 8 dB at a scale of 0.5, since the stored gain is the unscaled
        // one.
        const double g = departGain - (2.0 * zoomDb / juce::jmax (h, 1)) * fine * (e.position.y - departSouris.y) / echelle;
        b.gain.store ((float) juce::jlimit (-30.0, 30.0, g));
    }
    if (surChangement)
        surChangement();
    repaint();
}

void Graphe::mouseUp (const juce::MouseEvent&)
{
    glisse = false;
    repaint();
}

// On a handle, sets its gain to zero; elsewhere, puts the first free band under the pointer. When
// every band is in use, nothing changes and no callback runs.
void Graphe::mouseDoubleClick (const juce::MouseEvent& e)
{
    const int j = bandAt (e.position);
    if (j >= 0)
    {
        parametres.bandes[(size_t) j].gain.store (0.0f);
    }
    else
    {
        int libre = -1;
        for (int k = 0; k < ProEq::nbBandes && libre < 0; ++k)
            if (! parametres.bandes[(size_t) k].active.load (relaxed))
                libre = k;
        if (libre < 0)
            return;
        auto& b = parametres.bandes[(size_t) libre];
        // Resets the slot first, so settings left by an earlier band do not carry over.
        b.remettre();
        const int w = getWidth(), h = getHeight();
        const double f = juce::jlimit (10.0, 22000.0, freqDeX (e.position.x, w));
        b.freq.store ((float) f);
        // Near the ends of the axis the new band is a cut: 20 Hz gives coupeBas and 16 kHz
        // coupeHaut. In between it is a cloche with a Q of 1.
        if (f < 35.0 || f > 14000.0)
        {
            b.forme.store (f < 35.0 ? ProEq::coupeBas : ProEq::coupeHaut);
            b.pente.store (3);
        }
        else
        {
            const double echelle = juce::jmax ((double) parametres.echelle.load (relaxed), 0.05);
            // Inverse of yDeDb, then divided by the scale so that the handle lands under the
            // pointer. With h = 300 and a zoom of 12, y = 81 gives 6 dB, stored as 12 at a scale
            // of 0.5.
            const double g = ((h / 2.0 - e.position.y) / (h / 2.0 - 12.0)) * zoomDb / echelle;
            b.forme.store (ProEq::cloche);
            b.q.store (1.0f);
            b.gain.store ((float) juce::jlimit (-30.0, 30.0, g));
        }
        // Set after the shape, frequency and gain, so the band is not switched on half prepared.
        b.active.store (true);
        if (libre != *selection)
            changeSelection (libre);
    }
    if (surChangement)
        surChangement();
    repaint();
}

void Graphe::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    int j = bandAt (e.position);
    // Away from any handle, the wheel acts on the selected band; that may be -1, so the sign is
    // tested before indexing.
    if (j < 0)
        j = *selection;
    if (j < 0 || ! parametres.bandes[(size_t) j].active.load (relaxed))
        return;
    auto& q = parametres.bandes[(size_t) j].q;
    // Multiplying makes equal turns feel equal at any Q, and the opposite turn undoes them within
    // the limits. A deltaY of 0.2 takes a Q of 1 to about 1.35.
    q.store ((float) juce::jlimit (0.025, 40.0, q.load (relaxed) * std::exp (1.5 * wheel.deltaY)));
    if (j != *selection)
        changeSelection (j);
    if (surChangement)
        surChangement();
    repaint();
}

//==============================================================================
void Graphe::menuBande (int j)
{
    const auto& b = parametres.bandes[(size_t) j];
    const int forme = b.forme.load (relaxed);
    juce::PopupMenu menu, formes, slopes, channels;
    menu.addSectionHeader ("BAND " + juce::String (j + 1));
    for (int i = 0; i < 8; ++i)
        formes.addItem (100 + i, ProEq::nomForme (i), true, forme == i);
    for (int i = 0; i < 8; ++i)
        slopes.addItem (200 + i, juce::String (ProEq::penteDb (i)) + " dB/oct", true, b.pente.load (relaxed) == i);
    for (int i = 0; i < 5; ++i)
        channels.addItem (300 + i, ProEq::nomCanal (i), true, b.canal.load (relaxed) == i);
    menu.addSubMenu ("Shape", formes);
    menu.addSubMenu ("Slope", slopes, isCut (forme));
    menu.addSubMenu ("Stereo placement", channels);
    menu.addItem (400, "Dynamic", ProEq::porteGain (forme), b.dyn.load (relaxed));
    menu.addItem (401, "Bypass", true, b.bypass.load (relaxed));
    menu.addItem (403, "Solo (listen to this band)", true, parametres.soloBande.load (relaxed) == j);
    menu.addSeparator();
    menu.addItem (402, "Delete band");

    // The choice can arrive after this component is gone, so the callback holds a weak pointer and
    // checks it before any access. Id 0 means the menu was dismissed.
    juce::Component::SafePointer<Graphe> moi (this);
    MenuSeam::montrer (menu, juce::PopupMenu::Options(), [moi, j] (int id)
    {
        if (moi == nullptr || id == 0)
            return;
        auto& p = moi->parametres;
        auto& band = p.bandes[(size_t) j];
        if (id == 402)
        {
            moi->supprimer (j);
            // supprimer has already sent the callbacks and repainted.
            return;
        }
        if (id >= 100 && id <= 107)
            band.forme.store (id - 100);
        else if (id >= 200 && id <= 207)
            band.pente.store (id - 200);
        else if (id >= 300 && id <= 304)
            band.canal.store (id - 300);
        else if (id == 400)
            band.dyn.store (! band.dyn.load());
        else if (id == 401)
            band.bypass.store (! band.bypass.load());
        else if (id == 403)
            p.soloBande.store (p.soloBande.load() == j ? -1 : j);
        // The selection is not rewritten; the call tells the listener that this band's settings
        // changed.
        if (moi->surSelection)
            moi->surSelection (j);
        if (moi->surChangement)
            moi->surChangement();
        moi->repaint();
    });
}

// The band is reset in place, so the others keep their index, number and colour. The selection is
// cleared only when it pointed at this band, and before surChangement runs.
void Graphe::supprimer (int band)
{
    parametres.bandes[(size_t) band].remettre();
    if (band == *selection && *selection != -1)
    {
        changeSelection (-1);
        repaint();
    }
    if (surChangement)
        surChangement();
    repaint();
}
} // namespace ProEqUI
