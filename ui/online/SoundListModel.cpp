#include "ui/online/SoundListModel.h"
#include "online/SonsDuSite.h"
#include "library/TagStore.h"
#include "ui/online/KitNavigateur.h"
#include "ui/online/NavigateurTactivane.h"

using C = KitNavigateur::C;
using K = KitNavigateur;

namespace
{
juce::String utf8 (const char* t) { return juce::String (juce::CharPointer_UTF8 (t)); }
} // namespace

int SoundListModel::getNumRows() { return nav.getNumRows(); }

void SoundListModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    nav.suggestions.setVisible (false);
    const auto* p = nav.sonDeLigne (row);
    if (p == nullptr || e.mods.isPopupMenu())
        return;
    const auto son = *p;
    nav.choix = son.nom;
    const auto pos = e.getEventRelativeTo (&nav.liste).getPosition() - nav.liste.getRowPosition (row, true).getPosition();
    const int largeurLigne = nav.liste.getRowPosition (row, true).getWidth();
    if (pos.x >= 4 && pos.x < 38 && pos.y >= 5 && pos.y < 39)
        nav.audition.ecouter (son, 0, false);
    else if (son.installe && nav.catalogue.miseAJourOfferte (son.nom) && pos.x >= largeurLigne - 140)
        nav.proposerMiseAJour (son, nav.getLocalArea (&nav.liste, nav.liste.getRowPosition (row, true)).withTrimmedLeft (largeurLigne - 140));
    else if (son.installe)
        nav.chargerSon (son);
    else if (son.duSite)
        nav.demanderInstallation (son);
    nav.publierEtat();
    nav.repaint();
}

void SoundListModel::selectedRowsChanged (int row)
{
    if (const auto* s = nav.sonDeLigne (row))
    {
        nav.choix = s->nom;
        nav.liste.repaint();
        nav.repaint (nav.zoneCarte());
        nav.publierEtat();
    }
}

void SoundListModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&) { returnKeyPressed (row); }

void SoundListModel::returnKeyPressed (int row)
{
    const auto* p = nav.sonDeLigne (row);
    if (p == nullptr)
        return;
    const auto son = *p;
    if (son.installe)
    {
        nav.chargerSon (son);
        nav.fermerTout();
    }
    else
        nav.demanderInstallation (son);
}

void SoundListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    const auto* p = nav.sonDeLigne (row);
    if (p == nullptr)
        return;
    const auto& s = *p;
    const float w = (float) width, h = (float) height, cy = h / 2;
    if (const auto* c = nav.sonChoisi(); c != nullptr && c->nom == s.nom)
    {
        g.setColour (C::choisi());
        g.fillRoundedRectangle (0, 0.5f, w, juce::jmax (h - 1, 0.0f), 9);
    }
    K::dessinerPlay (g, { 8, cy - 13, 26, 26 }, nav.audition.joueSon (s.nom), s.prises.isEmpty());
    auto t = ClassementSons::finDe (s);
    if (t.isEmpty() && nav.filtres.groupes.isEmpty())
        t = TagStore::typeText (s.tags);
    g.setFont (K::police (13.0f, true));
    g.setColour (s.installe ? C::vif() : C::vif().withAlpha ((juce::uint8) 0xb2));
    const auto e = nav.texteEtat (s);
    // "Update available" is wider than the other state words: the name gives it room.
    const float etatLarge = e == SonsNavigateur::updateText ? 110.0f : 60.0f;
    g.drawText (s.nom, juce::Rectangle<float> (45, t.isNotEmpty() ? cy - 15 : cy - 8.5f, w - 81 - etatLarge, 17), juce::Justification::centredLeft, true);
    if (t.isNotEmpty())
    {
        g.setFont (K::police (11.0f));
        g.setColour (C::doux());
        g.drawText (t, juce::Rectangle<float> (45, cy + 3, w - 81 - etatLarge, 14), juce::Justification::centredLeft, true);
    }
    if (s.note > 0)
    {
        // The rating after the sub-type, as five small stars.
        juce::String etoiles;
        for (int i = 0; i < 5; ++i)
            etoiles << utf8 (i < s.note ? "\xe2\x98\x85" : "\xe2\x98\x86");
        const float x = 45 + (t.isNotEmpty() ? K::largeur (K::police (11.0f), t) + 10 : 0);
        g.setFont (K::police (10.0f));
        g.setColour (C::doux());
        g.drawText (etoiles, juce::Rectangle<float> (x, t.isNotEmpty() ? cy + 3 : cy + 8, juce::jmax (0.0f, w - 81 - etatLarge - (x - 45)), 14),
                    juce::Justification::centredLeft, true);
    }
    if (e.isNotEmpty())
        K::dessinerEtat (g, e, { w - 30 - etatLarge, cy - 10, etatLarge, 20 }, true);
    if (s.fav && s.installe)
        K::dessinerCoeur (g, { w - 22, cy - 5, 12, 11 }, true, C::vif());
}
