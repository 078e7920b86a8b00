/*
 * Paints the rows of the sound list and acts on the mouse and the return key, keeping no state of
 * its own. Each call looks the row up again in the browser with soundOfRow(), and gives up when
 * there is no sound. The selected sound is held by name in the browser's `choix`, which clicks and
 * selection changes write and the painting reads back. Click zones are compared with fixed pixel
 * positions, so they have to move together with what paintListBoxItem() draws.
 */
#include "ui/online/SoundListModel.h"
#include "online/SonsDuSite.h"
#include "library/TagStore.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/NavigateurTactivane.h"

using C = BrowserKit::C;
using K = BrowserKit;

namespace
{
juce::String utf8 (const char* t) { return juce::String (juce::CharPointer_UTF8 (t)); }
} // namespace

int SoundListModel::getNumRows() { return nav.getNumRows(); }

void SoundListModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    nav.suggestions.setVisible (false);
    const auto* p = nav.soundOfRow (row);
    if (p == nullptr || e.mods.isPopupMenu())
        return;
    // Copied because the load, install and menu calls below may change the data `p` points into.
    const auto son = *p;
    nav.choix = son.nom;
    // The position inside the row, whichever component the event was sent to.
    const auto pos = e.getEventRelativeTo (&nav.liste).getPosition() - nav.liste.getRowPosition (row, true).getPosition();
    const int rowWidth = nav.liste.getRowPosition (row, true).getWidth();
    // The order of the tests matters: the play button comes before the update offer, and both
    // before loading. The button is painted from x = 8 to 34 and takes clicks 4 px further on each
    // side. The update zone is the row's last 140 px, where the wide state word starts: in a row
    // 400 px wide, at x = 260.
    if (pos.x >= 4 && pos.x < 38 && pos.y >= 5 && pos.y < 39)
        nav.audition.ecouter (son, 0, false);
    else if (son.installe && nav.catalogue.miseAJourOfferte (son.nom) && pos.x >= rowWidth - 140)
        nav.offerUpdate (son, nav.getLocalArea (&nav.liste, nav.liste.getRowPosition (row, true)).withTrimmedLeft (rowWidth - 140));
    else if (son.installe)
        nav.chargerSon (son);
    else if (son.duSite)
        nav.askInstall (son);
    nav.publishState();
    nav.repaint();
}

// Moving the selection only changes the chosen sound, without loading it. A row without a sound
// leaves the previous choice in place.
void SoundListModel::selectedRowsChanged (int row)
{
    if (const auto* s = nav.soundOfRow (row))
    {
        nav.choix = s->nom;
        nav.liste.repaint();
        nav.repaint (nav.zoneCarte());
        nav.publishState();
    }
}

void SoundListModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent&) { returnKeyPressed (row); }

// Also the end of a double click. Only a sound that is already installed closes a layer; an
// install request leaves the browser open.
void SoundListModel::returnKeyPressed (int row)
{
    const auto* p = nav.soundOfRow (row);
    if (p == nullptr)
        return;
    const auto son = *p;
    if (son.installe)
    {
        nav.chargerSon (son);
        nav.fermerTout();
    }
    else
        nav.askInstall (son);
}

void SoundListModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    const auto* p = nav.soundOfRow (row);
    if (p == nullptr)
        return;
    const auto& s = *p;
    const float w = (float) width, h = (float) height, cy = h / 2;
    // The highlight follows the browser's choice by name, not the list box's own selected flag,
    // which is ignored here.
    if (const auto* c = nav.sonChoisi(); c != nullptr && c->nom == s.nom)
    {
        g.setColour (C::choisi());
        g.fillRoundedRectangle (0, 0.5f, w, juce::jmax (h - 1, 0.0f), 9);
    }
    K::dessinerPlay (g, { 8, cy - 13, 26, 26 }, nav.audition.isAuditioning (s.nom), s.prises.isEmpty());
    auto t = ClassementSons::finDe (s);
    if (t.isEmpty() && nav.filtres.groupes.isEmpty())
        t = TagStore::typeText (s.tags);
    g.setFont (K::police (13.0f, true));
    g.setColour (s.installe ? C::vif() : C::vif().withAlpha ((juce::uint8) 0xb2));
    const auto e = nav.texteEtat (s);
    // "Update available" is wider than the other state words: the name gives it room.
    const float wideState = e == SonsNavigateur::updateText ? 110.0f : 60.0f;
    // The text stops 6 px before the state word: at a width of 400, a wide state starts at 260 and
    // the name ends at 254. Without a second line the name is centred on the row.
    g.drawText (s.nom, juce::Rectangle<float> (45, t.isNotEmpty() ? cy - 15 : cy - 8.5f, w - 81 - wideState, 17), juce::Justification::centredLeft, true);
    if (t.isNotEmpty())
    {
        g.setFont (K::police (11.0f));
        g.setColour (C::doux());
        g.drawText (t, juce::Rectangle<float> (45, cy + 3, w - 81 - wideState, 14), juce::Justification::centredLeft, true);
    }
    if (s.note > 0)
    {
        // The rating after the sub-type, as five small stars.
        juce::String stars;
        for (int i = 0; i < 5; ++i)
            stars << utf8 (i < s.note ? "\xe2\x98\x85" : "\xe2\x98\x86");
        // The stars start 10 px after the sub-type, or at the name's left edge without one. Their
        // width shrinks by the same shift, so they keep clear of the state word, down to zero for
        // a long sub-type.
        const float x = 45 + (t.isNotEmpty() ? K::largeur (K::police (11.0f), t) + 10 : 0);
        g.setFont (K::police (10.0f));
        g.setColour (C::doux());
        g.drawText (stars, juce::Rectangle<float> (x, t.isNotEmpty() ? cy + 3 : cy + 8, juce::jmax (0.0f, w - 81 - wideState - (x - 45)), 14),
                    juce::Justification::centredLeft, true);
    }
    if (e.isNotEmpty())
        K::dessinerEtat (g, e, { w - 30 - wideState, cy - 10, wideState, 20 }, true);
    if (s.fav && s.installe)
        K::drawHeart (g, { w - 22, cy - 5, 12, 11 }, true, C::vif());
}
