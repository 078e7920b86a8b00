// The chip panel over the explorer's list: its opening, its titles and chips laid out in rows,
// their drawing and a chip's toggling.
#include "ui/explorer/ChipPanel.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/ExplorerMarks.h"
#include "library/VocabulaireTags.h"

namespace
{
juce::Colour alpha (juce::Colour c, int a) { return c.withAlpha ((juce::uint8) a); }
float textWidth (const juce::String& t, const juce::Font& f) { return f.getStringWidthFloat (t); }
} // namespace

void ChipPanel::openChips (int n)
{
    // Out-of-range numbers are clamped (-1 closes, 7 opens the packs). The number is stored before
    // the owner is told, so that whatever it runs already sees the new panel.
    panneauPuces = juce::jlimit (0, 3, n);
    owner.resized();
    owner.repaint();
}

void ChipPanel::toggleChip (int j)
{
    // Also covers a closed panel, whose chip list is empty once laid out.
    if (j < 0 || j >= (int) puces.size())
        return;
    // A copy, not a reference: layOut() clears puces, which would leave a reference dangling.
    const auto p = puces[(size_t) j];
    auto& b = owner.library;
    if (panneauPuces == 1)
        b.filtreType = p.choisie ? juce::String() : p.valeur;
    else if (panneauPuces == 3)
        b.filtrePack = p.choisie ? juce::String() : p.valeur;
    else
    {
        // Tags add up instead. The search ignores case as layOut() does, so a chip shown as chosen
        // can be removed even if the stored tag is spelled "DARK" and the chip "Dark". The loop
        // must stop after erase, which invalidates the iterator.
        bool removed = false;
        for (auto it = b.pucesChoisies.begin(); it != b.pucesChoisies.end(); ++it)
            if (it->equalsIgnoreCase (p.valeur))
            {
                b.pucesChoisies.erase (it);
                removed = true;
                break;
            }
        if (! removed)
            b.pucesChoisies.insert (p.valeur);
    }
    owner.filtrer();
}

void ChipPanel::layOut()
{
    // Cleared before the test for a closed panel, so that no old chip can still be drawn or hit.
    puces.clear();
    titresPuces.clear();
    zonesTitres.clear();
    if (panneauPuces == 0)
        return;
    const auto& b = owner.library;
    const bool compact = owner.isCompact();
    const float W = (float) owner.getWidth(), m = compact ? 8.0f : 16.0f;
    float x = m, y = compact ? 104.0f : 110.0f;
    const auto font11 = ExplorerMarks::police (11.0f, false);
    const auto titre = [&] (const juce::String& t)
    {
        // x is past the margin only when the current row holds a chip. The title then goes 30 px
        // below that row's top; after an empty family it follows the previous title directly.
        if (x > m)
            y += 30.0f;
        x = m;
        titresPuces.add (t);
        zonesTitres.push_back ({ m, y, W - 2.0f * m, 16.0f });
        y += 20.0f;
    };
    const auto chip = [&] (const juce::String& texte, const juce::String& valeur, bool choisie, bool greyed)
    {
        // A chip is its text plus 10 px on each side, at most one full row wide.
        const float w = juce::jmin (W - 2.0f * m, textWidth (texte, font11) + 20.0f);
        // The x > m test keeps a full-width chip from leaving an empty row above it. With W = 300
        // and m = 8, an 80 px chip at x = 220 would end at 300, past 292, and moves to the next
        // row.
        if (x + w > W - m && x > m)
        {
            x = m;
            y += 28.0f;
        }
        puces.push_back ({ { x, y, w, 22.0f }, texte, valeur, choisie, greyed });
        x += w + 6.0f;
    };
    if (panneauPuces == 1)
    {
        titre ("TYPES");
        chip ("All types", {}, b.filtreType.isEmpty(), false);
        for (const auto& t : b.typesPresents)
        {
            // find() leaves the map unchanged; a type without an entry shows 0. Greying only
            // affects the drawing: toggleChip() accepts a greyed chip as well.
            const auto n = b.nombreParType.find (t);
            const int c = n != b.nombreParType.end() ? n->second : 0;
            chip (t + "  " + juce::String (c), t, b.filtreType == t, b.typesDisponibles.count (t) == 0);
        }
    }
    else if (panneauPuces == 2)
    {
        for (int family = 1; family <= 3; ++family)
        {
            titre (VocabulaireTags::nomFamille (family));
            for (const auto& t : b.vocabulaires[family])
            {
                bool choisie = false;
                for (const auto& p : b.pucesChoisies)
                    choisie = choisie || p.equalsIgnoreCase (t);
                // The visible tags are looked up in lower case, so "Dark" is found only under
                // "dark".
                chip (t, t, choisie, b.tagsVisibles.count (t.toLowerCase()) == 0);
            }
        }
    }
    else
    {
        titre ("PACKS");
        chip ("All packs", {}, b.filtrePack.isEmpty(), false);
        for (const auto& p : b.packs)
        {
            const auto n = b.nombreParPack.find (p);
            chip (p + "  " + juce::String (n != b.nombreParPack.end() ? n->second : 0), p, b.filtrePack == p,
                  b.packsDisponibles.count (p) == 0);
        }
    }
}

void ChipPanel::paint (juce::Graphics& g) const
{
    const auto& palette = owner.getPalette();
    const int survol = owner.pointer.getHovered();
    for (size_t i = 0; i < (size_t) titresPuces.size() && i < zonesTitres.size(); ++i)
    {
        g.setColour (palette[7]);
        g.setFont (ExplorerMarks::police (10.0f, true));
        g.drawText (titresPuces[(int) i], zonesTitres[i], juce::Justification::centredLeft, true);
    }
    for (size_t j = 0; j < puces.size(); ++j)
    {
        const auto& p = puces[j];
        // The pointer numbers chips from 1000, so chip 3 is hovered when it reports 1003.
        const bool hovered = survol == 1000 + (int) j;
        g.setColour (p.choisie ? alpha (palette[9], 0x2E) : palette[hovered ? 3 : 1]);
        g.fillRoundedRectangle (p.zone, p.zone.getHeight() / 2.0f);
        g.setColour (p.choisie ? palette[9] : palette[4]);
        g.drawRoundedRectangle (p.zone.reduced (0.5f), p.zone.getHeight() / 2.0f - 0.5f, 1.0f);
        // Being chosen wins over being greyed, so an active filter stays recognisable even when
        // its chip is greyed.
        g.setColour (p.choisie ? palette[9] : palette[p.greyed ? 8 : 10]);
        g.setFont (ExplorerMarks::police (11.0f, false));
        g.drawText (p.texte, p.zone, juce::Justification::centred, true);
    }
}

// The result is an index for toggleChip() and holds only until the next layOut(). The gaps between
// chips give -1.
int ChipPanel::chipAt (juce::Point<float> p) const
{
    for (size_t j = 0; j < puces.size(); ++j)
        if (puces[j].zone.contains (p))
            return (int) j;
    return -1;
}
