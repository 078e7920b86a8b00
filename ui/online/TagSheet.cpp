/*
 * Lays out, paints and handles the chips that edit the browser's filters. One routine, poser(),
 * both measures and draws, and rebuilds the click targets each time, so the zones match the last
 * layout made. rangees() supplies its rows from the browser's current sounds and filters, and
 * ajuster() uses its result to size the sheet. A click runs the matching target's action, which
 * works on the browser rather than on the sheet.
 */
#include "ui/online/TagSheet.h"
#include "ui/online/BrowserKit.h"
#include "ui/online/NavigateurTactivane.h"
#include "library/TagStore.h"
#include <cmath>

using C = BrowserKit::C;
using K = BrowserKit;

TagSheet::TagSheet (NavigateurTactivane& n) : nav (n)
{
    setName ("feuille");
}

// Only values carried by at least one sound are offered. The instrument row is left out when it
// has none, while the three family rows are kept even when empty.
juce::Array<TagSheet::Rangee> TagSheet::rangees() const
{
    auto porte = [this] (const juce::String& v)
    {
        for (const auto& f : nav.fiches)
            if (f.porte (v))
                return true;
        return false;
    };
    juce::Array<Rangee> r;
    Rangee instruments { "Instrument", 1, {} };
    juce::StringArray candidates;
    if (! nav.filtres.groupes.isEmpty())
        for (const auto& g : ClassementSons::groupes())
            if (g.cle == nav.filtres.groupes[0])
            {
                instruments.libelle = g.libelle;
                candidates = g.instruments;
                break;
            }
    // With no group chosen, or one that lists no instruments, the instruments of all groups are
    // candidates.
    if (candidates.isEmpty())
        for (const auto& g : ClassementSons::groupes())
            candidates.addArray (g.instruments);
    for (const auto& v : candidates)
        if (porte (v))
            instruments.valeurs.add (v);
    if (! nav.fiches.isEmpty() && ! instruments.valeurs.isEmpty())
        r.add (instruments);
    // The tag library's three families, under the names the save dialog gives them.
    for (int family = 1; family <= 3; ++family)
    {
        // Families 2 and 3 share genre 3, so their chips read and write the same filter list.
        Rangee rangee { TagStore::familyName (family), family == 1 ? 2 : 3, {} };
        for (const auto& v : TagStore::builtInLists()[(size_t) family])
            if (porte (v))
                rangee.valeurs.add (v);
        r.add (rangee);
    }
    return r;
}

float TagSheet::poser (juce::Graphics* g)
{
    cibles.clear();
    const float W = (float) getWidth();
    float y = 18;
    for (const auto& rangee : rangees())
    {
        if (g != nullptr)
            K::oeil (*g, rangee.libelle, 20, y + 11, C::doux(), false);
        float x = 120;
        for (const auto& v : rangee.valeurs)
        {
            // The count is taken on a copy of the filters in which this value alone replaces the
            // genre's choices; the other filters still apply. With A chosen, the chip B therefore
            // counts the sounds that pass with B instead of A.
            auto essai = nav.filtres;
            essai.liste (rangee.genre) = { v };
            int compte = 0;
            for (const auto& f : nav.fiches)
                compte += ClassementSons::passe (f, essai) ? 1 : 0;
            K::Puce p;
            p.texte = v;
            p.compte = compte;
            p.choisie = nav.filtres.liste (rangee.genre).contains (v);
            // A chosen value is not marked empty even at zero.
            p.vide = ! p.choisie && compte == 0;
            const float cw = K::largeurPuce (p);
            // Wraps to the chip column. At W = 400 the limit is 386, so a chip 60 px wide at x =
            // 330 would end at 390 and goes to x = 120, 27 px lower.
            if (x + cw > W - 14)
            {
                x = 120;
                y += 27;
            }
            if (g != nullptr)
                K::dessinerPuce (*g, p, x, y);
            cibles.push_back ({ { x, y, cw, 22 }, [n = &nav, genre = rangee.genre, v] { n->basculer (genre, v); } });
            x += cw + 5;
        }
        y += 35;
    }
    y += 8;
    if (g != nullptr)
    {
        g->setFont (K::police (11.0f));
        g->setColour (C::doux());
        g->drawText ("Clear", juce::Rectangle<float> (20, y + 6, 34, 16), juce::Justification::centredLeft, false);
        g->fillRect (20.0f, y + 20, 28.0f, 1.0f);
    }
    cibles.push_back ({ { 20, y + 6, 34, 16 }, [n = &nav]
    {
        // Everything returns to its default except the source and the text, which is read from the
        // search field so that filter and field agree.
        ClassementSons::Filtres fresh;
        fresh.source = n->filtres.source;
        fresh.texte = n->champRecherche.getText();
        n->filtres = fresh;
        n->filtrer();
    } });
    const juce::Rectangle<float> button (W - 144, y, 124, 28);
    if (g != nullptr)
        K::dessinerBouton (*g, button, "Show " + juce::String (nav.getNumRows()) + " sounds", true);
    cibles.push_back ({ button, [n = &nav]
    {
        if (n->voile.action)
            n->voile.action();
    } });
    // The button's 28 px and a 12 px margin. Four rows without wrapping need 18 + 4 * 35 + 8 + 40
    // = 206.
    return y + 40;
}

void TagSheet::ajuster()
{
    if (nav.getWidth() <= 48)
        return;
    // The width has to be set before measuring, since poser() wraps the chips by getWidth(); the
    // height is provisional until the second setBounds().
    setBounds (24, 150, nav.getWidth() - 48, juce::jmax (getHeight(), 100));
    const float h = poser (nullptr);
    setBounds (24, 150, nav.getWidth() - 48, (int) std::ceil (h));
}

void TagSheet::paint (juce::Graphics& g)
{
    const float W = (float) getWidth(), H = (float) getHeight();
    g.setColour (C::surface());
    g.fillRoundedRectangle (0, 0, W, H, 10);
    g.setColour (C::traitFort());
    g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (W - 1, 0.0f), juce::jmax (H - 1, 0.0f), 9.5f, 1.0f);
    const float h = poser (&g);
    // The content can outgrow or undershoot the bounds between two calls of ajuster(). The resize
    // is posted rather than done during painting, and the safe pointer covers a sheet deleted
    // before the message arrives.
    if (std::abs (h - H) > 0.5f)
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<TagSheet> (this)]
        {
            if (safe != nullptr)
                safe->ajuster();
        });
}

void TagSheet::mouseMove (const juce::MouseEvent& e)
{
    bool dessus = false;
    for (const auto& c : cibles)
        dessus = dessus || c.zone.contains (e.position);
    setMouseCursor (dessus ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void TagSheet::mouseDown (const juce::MouseEvent& e)
{
    for (const auto& c : cibles)
        if (c.zone.contains (e.position))
        {
            // Run from a copy: an action that leads to a new layout makes poser() clear `cibles`,
            // which would destroy the function while it runs. The return also keeps the loop off
            // the changed vector.
            if (auto action = c.action)
                action();
            return;
        }
}
