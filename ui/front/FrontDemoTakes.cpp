/*
 * Turns the takes offered by fiche into buttons, hit tests and a menu, with a take's index in
 * fiche.prises as its place. Which take plays is asked of the demo player by file path, so
 * drawing, clicking and following all rest on the same answer. A menu choice passes through
 * takeMenuAction to choisirPrise, which writes the preset first and then refreshes fiche from it
 * before repainting and reporting.
 */
#include "ui/front/FrontDemoTakes.h"
#include "ui/front/FrontCanvas.h"
#include "ui/style/TactivaneCouleurs.h"
#include "instrument/FrontPanelSide.h"
#include "library/FicheSon.h"
#include "library/TakeSlots.h"
#include "sequencing/MidiFilePlayer.h"

using C = TactivaneCouleurs;

FrontDemoTakes::FrontDemoTakes (const FrontPanelSide& p, FicheSon& f, std::function<juce::String()> lu,
                                std::function<bool()> upToDateNow, std::function<void()> repaintNow, std::function<void()> written)
    : processeur (p), fiche (f), presetLu (std::move (lu)), upToDate (std::move (upToDateNow)),
      repaintTakes (std::move (repaintNow)), orderWritten (std::move (written))
{
}

int FrontDemoTakes::playingTake() const
{
    auto& player = processeur.demoPlayer;
    if (! player.playing.load())
        return -1;
    // The player knows a path and not a place, so the offered takes are searched for it. A playing
    // file that is not among them gives -1, as silence does.
    for (int j = 0; j < fiche.prises.size(); ++j)
        if (fiche.prises.getReference (j).getFullPathName() == player.path)
            return j;
    return -1;
}

void FrontDemoTakes::playTake (int j)
{
    if (! juce::isPositiveAndBelow (j, fiche.prises.size()))
        return;
    if (playingTake() == j)
        processeur.demoPlayer.requestStop();
    else
        processeur.jouerDemo (fiche.prises.getReference (j));
    repaintTakes();
}

bool FrontDemoTakes::choisirPrise (const juce::File& preset, int place, int slot)
{
    // Refuses a choice with no slot, one made for a preset that is no longer the sound asked for,
    // and one made while the poster still shows another sound. In that last case fiche.slotsPrises
    // would belong to the wrong preset.
    if (slot < 0 || ! preset.getFullPathName().equalsIgnoreCase (presetLu()) || ! upToDate())
        return false;
    const auto order = TakeSlots::placeListen (fiche.slotsPrises, slot, place);
    // A failed write keeps the offered takes as they were.
    if (! PresetPreviewRenderer::setListenSlots (preset, order))
        return false;
    // Whatever is playing stops before the list changes, as a place may hold another take
    // afterwards.
    if (processeur.demoPlayer.playing.load())
        processeur.demoPlayer.requestStop();
    // The state is read back from the preset rather than patched in memory, so the buttons show
    // what was really written.
    fiche.etatPrises = PresetPreviewRenderer::lireEtatPrises (preset);
    fiche.prises = FicheSon::prisesDe (fiche.etatPrises, fiche.slotsPrises);
    repaintTakes();
    orderWritten();
    return true;
}

juce::PopupMenu FrontDemoTakes::menuPrise (int j)
{
    juce::PopupMenu m;
    const auto lu = presetLu();
    if (lu.isEmpty())
        return m;
    m.addSectionHeader ("Player " + juce::String (j + 1));
    // The takes are read from the preset each time a menu is built, so the entries reflect the
    // file at that moment.
    const auto etat = PresetPreviewRenderer::lireEtatPrises (juce::File (lu));
    for (int k = 0; k < 5; ++k)
    {
        const auto& prise = etat.prises[(size_t) k];
        // Ids start at 1 because a popup menu returns 0 when dismissed. A take without notes or
        // length is listed but disabled. With slotsPrises at 0, 3, 4, the menu of place 1 ticks
        // slot 3 under id 4, and takeMenuAction turns id 4 back into slot 3.
        m.addItem (k + 1, FicheSon::texteMenuPrise (k, prise), prise.hasNotes && prise.length > 0.0,
                   juce::isPositiveAndBelow (j, fiche.slotsPrises.size()) && fiche.slotsPrises[j] == k);
    }
    return m;
}

std::function<void (int)> FrontDemoTakes::takeMenuAction (juce::Component& panel, int j)
{
    // The menu holds the preset it was made for: a choice after the panel moved on is ignored.
    juce::Component::SafePointer<juce::Component> vivant (&panel);
    // The safe pointer becomes null when the panel is deleted. It is tested before anything else,
    // so that this is not used after the panel has gone.
    return [vivant, this, preset = juce::File (presetLu()), j] (int id)
    {
        if (vivant != nullptr && id > 0)
            choisirPrise (preset, j, id - 1);
    };
}

bool FrontDemoTakes::suivre()
{
    const int j = playingTake();
    // False only when nothing plays now and nothing played at the last call. A stop thus still
    // gives true once, which lets the caller erase the progress: from take 2 to -1 is true, the
    // next -1 is false.
    if (j < 0 && j == priseJouee)
        return false;
    priseJouee = j;
    return true;
}

juce::Rectangle<float> FrontDemoTakes::zone()
{
    return FrontCanvas::boite ("pr.ecoute").getUnion (FrontCanvas::boite ("pr.demos")).expanded (4.0f);
}

juce::Rectangle<float> FrontDemoTakes::takeZone (int j)
{
    const auto d = FrontCanvas::boite ("pr.demos");
    // Buttons are 40 wide and start every 46. The zone adds 2 on each side, so place 0 covers -2
    // to 42 and place 1 covers 44 to 88 from the left of the box, leaving a gap of 2 that belongs
    // to neither.
    return { d.getX() + 46.0f * (float) j - 2.0f, d.getY() - 2.0f, 44.0f, d.getHeight() + 4.0f };
}

juce::Rectangle<float> FrontDemoTakes::takeButton (int j)
{
    const auto d = FrontCanvas::boite ("pr.demos");
    return { d.getX() + 46.0f * (float) j, d.getY(), 40.0f, d.getHeight() };
}

int FrontDemoTakes::takeAt (juce::Point<float> p) const
{
    // Only places that hold an offered take are tested, so a click where no button is drawn finds
    // nothing.
    for (int j = 0; j < fiche.prises.size(); ++j)
    {
        const auto r = takeZone (j);
        if (r.getX() <= p.x && p.x < r.getRight() && r.getY() <= p.y && p.y < r.getBottom())
            return j;
    }
    return -1;
}

void FrontDemoTakes::dessiner (juce::Graphics& g) const
{
    const int n = fiche.prises.size();
    if (n == 0)
        return;
    g.setColour (juce::Colour (0xff2c3b47));
    g.fillRect (FrontCanvas::boite ("pr.filetDemos"));
    const auto e = FrontCanvas::boite ("pr.ecoute");
    g.setFont (FrontCanvas::police (9.5f, true, 0.08f));
    g.setColour (C::texteDoux);
    FrontCanvas::texteSurBase (g, "LISTEN", e.getX() + 300.0f, e.getBottom() - 2.0f, juce::Justification::centredLeft);

    const int k = playingTake();
    const auto& player = processeur.demoPlayer;
    // Position and length are in beats and become seconds through the tempo. At 120, a start of 8
    // and a length of 32 give 4 s of 16 s. The floor of 20 prevents a division by zero when no
    // tempo is set.
    const double tempo = juce::jmax (20.0, (double) player.bpm.load());
    const double position = player.lastStart.load() * 60.0 / tempo;
    const double longueur = player.length * 60.0 / tempo;
    if (k >= 0)
    {
        g.setColour (C::texteVif);
        g.setFont (FrontCanvas::chiffres (10.0f, false));
        FrontCanvas::texteSurBase (g, FicheSon::minutesSecondes (position) + " / " + FicheSon::minutesSecondes (longueur),
                      e.getRight() - 300.0f, e.getBottom() - 2.0f, juce::Justification::centredRight);
    }
    const auto d = FrontCanvas::boite ("pr.demos");
    for (int j = 0; j < n; ++j)
    {
        const float xj = d.getX() + 46.0f * (float) j, cy = d.getCentreY();
        const juce::Rectangle<float> button (xj, d.getY(), 40.0f, d.getHeight());
        g.setColour (C::fond.withAlpha ((juce::uint8) 0x8c));
        g.fillRoundedRectangle (button, d.getHeight() / 2.0f);
        if (j == k)
        {
            g.setColour (C::toucher.withAlpha ((juce::uint8) 0x1a));
            g.fillRoundedRectangle (button, d.getHeight() / 2.0f);
            // A take of no length counts as no progress instead of dividing by zero, and the
            // limits keep the fill within the button. 4 s of 16 s gives 0.25, a fill 10 wide out
            // of 40.
            const double p = longueur > 0.0 ? juce::jlimit (0.0, 1.0, position / longueur) : 0.0;
            // The clip to the rounded shape gives the square-ended fill the button's curve. The
            // saved state ends with this block, so the outline and number drawn next are not
            // clipped.
            juce::Graphics::ScopedSaveState etat (g);
            juce::Path forme;
            forme.addRoundedRectangle (button, d.getHeight() / 2.0f);
            g.reduceClipRegion (forme);
            g.setColour (C::toucher.withAlpha ((juce::uint8) 0x3d));
            g.fillRect (button.withWidth (40.0f * (float) p));
        }
        g.setColour (j == k ? C::toucher : C::texteDoux);
        // The outline is inset by 0.6, half its 1.2 thickness, so it stays within the button.
        g.drawRoundedRectangle (xj + 0.6f, d.getY() + 0.6f, 38.8f, d.getHeight() - 1.2f, d.getHeight() / 2.0f - 0.6f, 1.2f);
        if (j == k)
        {
            g.setColour (C::toucher);
            g.fillRect (xj + 9.5f, cy - 3.5f, 7.0f, 7.0f);
        }
        else
        {
            juce::Path triangle;
            triangle.addTriangle (xj + 10.0f, cy - 4.0f, xj + 10.0f, cy + 4.0f, xj + 17.0f, cy);
            g.setColour (C::texteVif);
            g.fillPath (triangle);
        }
        g.setColour (C::texteVif);
        g.setFont (FrontCanvas::police (9.5f, true));
        FrontCanvas::texteSurBase (g, juce::String (j + 1), xj + 27.0f, cy + 3.5f, juce::Justification::centred);
    }
}
