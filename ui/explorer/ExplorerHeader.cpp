// The full explorer's header: its layout (tabs, search capsule with tokens, count and Reset, sort,
// type chips in their family colours, Tags and the links), its drawing and its targets.
#include "ui/explorer/ExplorerHeader.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/ExplorerMarks.h"
#include <cmath>

namespace
{
juce::Colour alpha (juce::Colour c, int a) { return c.withAlpha ((juce::uint8) a); }
float largeur (const juce::String& t, const juce::Font& f) { return f.getStringWidthFloat (t); }
float roundUp (float x) { return std::ceil (x); }

/** A small filled triangle pointing down around a centre (the menu mark). */
void marque (juce::Graphics& g, float cx, float cy, juce::Colour c)
{
    juce::Path p;
    p.addTriangle (cx - 3.5f, cy - 1.5f, cx + 3.5f, cy - 1.5f, cx, cy + 2.5f);
    g.setColour (c);
    g.fillPath (p);
}

// One colour family: its type words, parted by "|", and two ARGB colours, light for dark palettes
// and dark for bright ones.
struct Famille
{
    const char* words;
    juce::uint32 light, dark;
};
// Words are compared whole, so "Drum" and "Drums" both need an entry. The families are searched in
// this order and the first match wins.
constexpr Famille familles[] = {
    { "808|Reese|Bass", 0xFFE5806A, 0xFFB4513C },
    { "Lead|Synth|Pluck|Arp|Sequence", 0xFF6EA8E8, 0xFF2F6CB3 },
    { "Pad|Texture|FX", 0xFFA88CE8, 0xFF6B4DB5 },
    { "Piano|Keys|Organ|Bells", 0xFF56C2BA, 0xFF1E8178 },
    { "Strings|Brass|Woodwinds|Woodwind|Choir|Vocal|Vocals", 0xFFE486B8, 0xFFAD4C80 },
    { "Guitar|Ethnic|Drum|Drums|Perc|Percussion", 0xFF7DC48A, 0xFF3D8A4B },
};
} // namespace

// Picks the family's shade by the perceived brightness of palette[11], the header's background.
// The weights add up to 1, so a grey gives its own level: 0x80 gives 0.502 and the dark shade,
// 0x7F gives 0.498 and the light one. A word in no family gets palette[10].
juce::Colour ExplorerHeader::couleurFamille (const juce::String& word) const
{
    for (const auto& f : familles)
        for (const auto& m : juce::StringArray::fromTokens (f.words, "|", ""))
            if (m.equalsIgnoreCase (word))
            {
                const auto& palette = owner.getPalette();
                const auto b11 = palette[11];
                const double r = b11.getRed() / 255.0, v = b11.getGreen() / 255.0, b = b11.getBlue() / 255.0;
                const double eclat = std::sqrt (0.241 * r * r + 0.691 * v * v + 0.068 * b * b);
                return juce::Colour (eclat > 0.5 ? f.dark : f.light);
            }
    return owner.getPalette()[10];
}

// The sort number indexes noms directly, so the labels must keep the order of the BibliothequeSons
// sorts, with one for each value up to parNote. A number outside that range reads "A-Z".
juce::String ExplorerHeader::sortLabel (int tri)
{
    const char* const noms[] = { "A-Z", "Z-A", "Type", "Designer", "Newest", "Rating" };
    return tri >= 0 && tri <= BibliothequeSons::parNote ? noms[tri] : "A-Z";
}

// Rebuilds the zones and targets from nothing, in an order that matters: the tabs fix where the
// search capsule starts, the count's place limits the tokens, and the tokens fix where the text
// field starts. In row 2 the links place Tags, and Tags limits the type chips. Painting and hit
// testing use these stored results, so a change of filter, counts or packs shows up properly after
// another call.
void ExplorerHeader::layOut (float width, bool canReset)
{
    const float W = width;
    const auto& b = owner.library;
    cibles.clear();
    tuiles.clear();
    onglets.clear();
    jetons.clear();
    // The ids given here are the ones paint compares with the hovered id. Each action tests its
    // callback when it runs, so the callbacks may be set after the layout.
    const auto ajouter = [this] (int id, juce::Rectangle<float> zone, std::function<void()> action)
    { cibles.push_back ({ id, zone, std::move (action) }); };

    ajouter (9990, { 14.0f, 12.0f, 64.0f, 30.0f }, [this] { if (onBack) onBack(); });
    const juce::Rectangle<float> sortZone { W - 74.0f, 12.0f, 60.0f, 30.0f };
    ajouter (9991, sortZone, [this, sortZone] { if (onSortMenu) onSortMenu (sortZone); });

    // Row 1: the tabs, one per pack while they fit, then "More" for the rest.
    const auto tileWidth = [] (const juce::String& texte, int n, bool withIcon)
    {
        // The fixed parts match paintTabs: 12 units of padding on both sides, 17 for an icon, and
        // 8 around the count. A name 50.2 wide with a count 14.6 wide and no icon gives 24 + 51 +
        // 15 + 8 + 2 = 100. A negative n means no count.
        return (withIcon ? 41.0f : 24.0f) + roundUp (largeur (texte, ExplorerMarks::policeSegment()))
             + (n >= 0 ? roundUp (largeur (juce::String (n), ExplorerMarks::police (10.0f, false))) + 8.0f : 0.0f) + 2.0f;
    };
    float x = 88.0f;
    const auto tile = [&] (int role, const juce::String& nom, int n, float w)
    {
        tuiles.push_back ({ { x, 12.0f, w, 30.0f }, role, nom, n });
        // The extra unit is the gap in which paintTabs draws the line between two tabs.
        x += w + 1.0f;
    };
    const int total = (int) b.sons.size();
    tile (0, {}, total, tileWidth ("All sounds", total, true));
    tile (1, {}, b.nombreFavoris, tileWidth ("Favorites", b.nombreFavoris, true));
    const float plusWidth = roundUp (largeur (morePacksText(), ExplorerMarks::policeSegment())) + 26.0f;
    const auto packCount = [&b] (const juce::String& p)
    {
        // find is used because the library is const here and operator[] would insert; a pack
        // without an entry counts 0.
        const auto n = b.nombreParPack.find (p);
        return n != b.nombreParPack.end() ? n->second : 0;
    };
    juce::StringArray withTile;
    // A trial run that adds up widths without placing tabs, as the chosen pack may still change
    // the list.
    float courant = x;
    for (int i = 0; i < b.packs.size(); ++i)
    {
        courant += tileWidth (b.packs[i], packCount (b.packs[i]), false) + 1.0f;
        // Room for "More" is asked for unless this is the last pack. With W 1000 the limit is 662:
        // from x 300, with packs 100 wide and "More" 80, two packs reach 502 + 80 = 582 and fit. A
        // third reaches 603, which fits if it is the last but not if "More" must follow.
        if (courant + (i < b.packs.size() - 1 ? plusWidth : 0.0f) > W - 338.0f)
            break;
        withTile.add (b.packs[i]);
    }
    // A chosen pack that would be hidden behind "More" takes the place of the last tab, so the
    // active filter stays visible.
    if (b.filtrePack.isNotEmpty() && b.packs.contains (b.filtrePack) && ! withTile.contains (b.filtrePack))
    {
        if (! withTile.isEmpty())
            withTile.remove (withTile.size() - 1);
        withTile.add (b.filtrePack);
    }
    for (const auto& p : withTile)
        tile (2, p, packCount (p), tileWidth (p, packCount (p), false));
    // For role 3 the number is how many packs have no tab, not a count of sounds.
    if (withTile.size() < b.packs.size())
        tile (3, {}, b.packs.size() - withTile.size(), plusWidth);
    // The id is 2000 plus the index in tuiles, which paintTabs relies on. The action holds a copy
    // of the tile, because the links added below can move the vector's storage.
    for (size_t i = 0; i < tuiles.size(); ++i)
        ajouter (2000 + (int) i, tuiles[i].zone, [this, t = tuiles[i]] { if (onTile) onTile (t); });
    // E is the right end of the tabs. The capsule starts 14 units after it and ends at W - 84,
    // which leaves 10 units before the sort button.
    const float E = tuiles.empty() ? 88.0f : tuiles.back().zone.getRight();

    // The search capsule: tokens of the chosen tags, the typing room, the count and Reset.
    zoneRecherche = { E + 14.0f, 12.0f, W - 98.0f - E, 30.0f };
    if (canReset)
    {
        zoneEffacer = { W - 140.0f, 17.0f, 46.0f, 20.0f };
        ajouter (9992, zoneEffacer, [this] { if (onReset) onReset(); });
    }
    else
        zoneEffacer = {};
    // The count ends 6 units before Reset, or 10 units inside the capsule without it. With W 1000
    // that is x 778 to 854 with Reset and 830 to 906 without.
    zoneCompte = { (zoneEffacer.getWidth() > 0 ? zoneEffacer.getX() - 6.0f : W - 94.0f) - 76.0f, 12.0f, 76.0f, 30.0f };
    // 30 units into the capsule, clear of the magnifier.
    x = E + 44.0f;
    for (const auto& tag : b.pucesChoisies)
    {
        // The 28 units are the two margins of 8, 10 for the cross and 2 spare for the text, as
        // paint divides them.
        const float w = largeur (tag, ExplorerMarks::police (10.5f, true)) + 28.0f;
        // Keeps at least 60 units for typing. Tags from the first that does not fit onwards get no
        // token, but they stay chosen and the Tags button still counts them.
        if (x + w > zoneCompte.getX() - 6.0f - 60.0f)
            break;
        const int i = (int) jetons.size();
        jetons.push_back ({ { x, 18.0f, w, 18.0f }, tag });
        // The tag is captured by value, so the action does not depend on the list it asks to
        // change.
        ajouter (4000 + i, jetons.back().zone, [this, tag] { if (onTokenRemoved) onTokenRemoved (tag); });
        x += w + 4.0f;
    }
    // The field takes what is left up to the count, but at least 40 units. With x at 400 and the
    // count at 778 it starts at 402 and is 370 wide.
    champRecherche = { juce::roundToInt (x + 2.0f), 16, juce::roundToInt (juce::jmax (zoneCompte.getX() - 6.0f - x - 2.0f, 40.0f)), 22 };

    // Row 2, from the right: the links, a separator, Tags.
    float xr = W - 14.0f;
    // Links are placed from right to left, so the first one added ends up rightmost. They join
    // tuiles after the tabs and carry on the same 2000 numbering.
    const auto link = [&] (int role, const juce::String& texte)
    {
        const float w = largeur (texte, ExplorerMarks::police (10.5f, false)) + 10.0f;
        tuiles.push_back ({ { xr - w, 56.0f, w, 28.0f }, role, {}, 0 });
        ajouter (2000 + (int) tuiles.size() - 1, tuiles.back().zone, [this, t = tuiles.back()] { if (onTile) onTile (t); });
        xr -= w + 12.0f;
    };
    if (owner.hasCloudLink())
        link (5, cloudLinkText());
    if (owner.ouvrirSF2)
        link (4, sf2LinkText());
    // A value of zero or less means no separator; paintTabs draws it only when it is positive.
    separateurLiens = -1.0f;
    if (owner.hasCloudLink() || owner.ouvrirSF2)
    {
        separateurLiens = xr - 2.0f;
        if (separateurLiens > 0.0f)
            xr -= 14.0f;
    }
    zoneTags = { xr - 66.0f, 56.0f, 66.0f, 28.0f };
    ajouter (9993, zoneTags, [this] { if (onTags) onTags(); });

    // Row 2, from the left: the type chips while they fit, then "More" for the rest.
    const auto f105 = ExplorerMarks::police (10.5f, false);
    const float rx = zoneTags.getX() - 12.0f;
    // The 29 units are the "More" chip's margins of 8 and 8 plus 13 for its triangle, the same sum
    // as where the chip is made below.
    const float plusTypesWidth = roundUp (largeur ("More", f105)) + 29.0f;
    // The "More" chip may have to show the chosen type's name instead, with 38 units for the dot,
    // margin and triangle. Reserving the wider of the two keeps it clear of Tags in both cases.
    const float dw = b.filtreType.isNotEmpty() ? roundUp (largeur (b.filtreType, f105)) + 38.0f : 0.0f;
    const float reserve = juce::jmax (dw, plusTypesWidth) + 1.0f;
    // An empty name is the "All types" chip. It has no dot, so its text starts 8 units in, while a
    // type's starts at 17; paintTypeChips uses the same offsets.
    const auto chipWidth = [&f105] (const juce::String& nom)
    { return roundUp (largeur (nom.isEmpty() ? juce::String ("All types") : nom, f105)) + (nom.isEmpty() ? 8.0f : 17.0f) + 8.0f; };
    x = 7.0f;
    firstHiddenType = -1;
    const auto onglet = [&] (const juce::String& nom, int n, bool plus, float w)
    {
        onglets.push_back ({ { x, 56.0f, w, 28.0f }, nom, n, plus });
        x += w + 1.0f;
    };
    onglet ({}, b.lignes.size(), false, chipWidth ({}));
    for (int j = 0; j < b.typesPresents.size(); ++j)
    {
        const auto& t = b.typesPresents[j];
        const float w = chipWidth (t);
        // Unlike the packs, the last type must leave the reserve free too. With Tags at 800, rx is
        // 788, and a reserve of 60 makes the chips end by 728.
        if (x + w > rx - reserve)
        {
            firstHiddenType = j;
            break;
        }
        const auto n = b.nombreParType.find (t);
        onglet (t, n != b.nombreParType.end() ? n->second : 0, false, w);
    }
    if (firstHiddenType >= 0)
    {
        // If the chosen type is among the hidden ones, the "More" chip carries its name. With
        // firstHiddenType at 5, a chosen type at index 7 is named there, while one at index 2 has
        // its own chip and leaves "More". A filter missing from typesPresents gives -1 and also
        // leaves "More".
        const bool cache = b.filtreType.isNotEmpty() && b.typesPresents.indexOf (b.filtreType) >= firstHiddenType;
        const auto nom = cache ? b.filtreType : juce::String();
        onglet (nom, 0, true, roundUp (largeur (cache ? nom : juce::String ("More"), f105)) + (cache ? 17.0f : 8.0f) + 8.0f + 13.0f);
    }
    // The targets are made once the row is complete. Each action gets its chip and the first
    // hidden type, or -1 when none is hidden.
    for (size_t j = 0; j < onglets.size(); ++j)
    {
        const auto o = onglets[j];
        const int k = firstHiddenType;
        ajouter (3000 + (int) j, o.zone, [this, o, k] { if (onTypeChip) onTypeChip (o, k); });
    }
}

// Zones are tried in the order layOut added them and the first hit wins. The pointer is good until
// the next layOut, which empties cibles.
const ExplorerHeader::Cible* ExplorerHeader::targetAt (juce::Point<float> p) const
{
    for (const auto& c : cibles)
        if (c.zone.contains (p))
            return &c;
    return nullptr;
}

void ExplorerHeader::paint (juce::Graphics& g) const
{
    const float W = (float) owner.getWidth();
    const auto& b = owner.library;
    const auto& palette = owner.getPalette();
    // Holds one of the ids handed out in layOut: 2000, 3000 or 4000 plus an index, or a fixed one
    // such as 9990.
    const int survol = owner.pointer.getHovered();
    g.setColour (palette[11]);
    g.fillRect (0.0f, 0.0f, W, 96.0f);
    g.setColour (palette[4]);
    g.fillRect (0.0f, 96.0f, W, 1.0f);

    // Back.
    const juce::Rectangle<float> retour (14.0f, 12.0f, 64.0f, 30.0f);
    if (survol == 9990)
    {
        g.setColour (palette[2]);
        g.fillRoundedRectangle (retour, 6.0f);
    }
    g.setColour (palette[6]);
    g.setFont (ExplorerMarks::police (11.5f, false));
    g.drawText (juce::String (juce::CharPointer_UTF8 ("\xe2\x80\xb9  Back")), retour, juce::Justification::centred, true);

    // The search capsule and its magnifier.
    const auto r = zoneRecherche;
    g.setColour (palette[1]);
    g.fillRoundedRectangle (r, 6.0f);
    g.setColour (palette[owner.searchField.editor.hasKeyboardFocus (false) ? 5 : 4]);
    g.drawRoundedRectangle (r.reduced (0.5f), 5.5f, 1.0f);
    g.setColour (palette[7]);
    const float cx = r.getX() + 15.0f, cy = r.getY() + r.getHeight() / 2.0f - 1.0f;
    g.drawEllipse (cx - 4.5f, cy - 4.5f, 9.0f, 9.0f, 1.4f);
    g.drawLine (cx + 3.2f, cy + 3.2f, cx + 6.5f, cy + 6.5f, 1.4f);

    // Tokens.
    for (size_t i = 0; i < jetons.size(); ++i)
    {
        const auto z = jetons[i].zone;
        const bool hovered = survol == 4000 + (int) i;
        g.setColour (alpha (palette[9], hovered ? 0x38 : 0x1F));
        g.fillRoundedRectangle (z, 4.0f);
        g.setColour (alpha (palette[9], 0xCC));
        g.drawRoundedRectangle (z.reduced (0.5f), 3.5f, 1.0f);
        // For a token 68 wide, a is 52 between the margins and the cross takes 10 of it, so the
        // text gets 42. The jmax and jmin calls keep these from going negative in a very narrow
        // token.
        const float a = juce::jmax (0.0f, z.getWidth() - 16.0f), bx = juce::jmin (10.0f, a), h = juce::jmax (0.0f, z.getHeight());
        g.setColour (palette[6]);
        g.setFont (ExplorerMarks::police (10.5f, true));
        g.drawText (jetons[i].texte, juce::Rectangle<float> (z.getX() + 8.0f, z.getY(), a - bx, h), juce::Justification::centredLeft, true);
        const float mx = z.getX() + 8.0f + a - bx / 2.0f, my = z.getY() + h / 2.0f;
        g.setColour (palette[hovered ? 6 : 7]);
        g.drawLine (mx - 2.5f, my - 2.5f, mx + 2.5f, my + 2.5f, 1.2f);
        g.drawLine (mx - 2.5f, my + 2.5f, mx + 2.5f, my - 2.5f, 1.2f);
    }

    // The count and Reset.
    g.setColour (palette[7]);
    g.setFont (ExplorerMarks::police (10.5f, false));
    g.drawText (owner.countText(), zoneCompte, juce::Justification::centredRight, true);
    // layOut leaves this zone empty when there is nothing to reset, and that alone hides the
    // button.
    if (zoneEffacer.getWidth() > 0 && zoneEffacer.getHeight() > 0)
    {
        g.setColour (palette[survol == 9992 ? 3 : 2]);
        g.fillRoundedRectangle (zoneEffacer, 4.0f);
        g.setColour (palette[6]);
        g.drawText ("Reset", zoneEffacer, juce::Justification::centred, true);
    }

    // Sort: the label squeezes a little rather than lose letters.
    const float xs = W - 74.0f;
    if (survol == 9991)
    {
        g.setColour (palette[2]);
        g.fillRoundedRectangle (xs, 12.0f, 60.0f, 30.0f, 6.0f);
    }
    g.setColour (palette[6]);
    g.setFont (ExplorerMarks::police (11.5f, false));
    g.drawFittedText (sortLabel (b.tri), juce::Rectangle<float> (xs, 12.0f, 44.0f, 30.0f).toNearestInt(), juce::Justification::centredRight, 1, 0.8f);
    marque (g, xs + 51.0f, 27.5f, palette[7]);

    paintTabs (g);
    paintTypeChips (g);

    // Tags.
    if (owner.chipPanel.getOpenPanel() == 2 || survol == 9993)
    {
        // Panel 2 is the Tags panel; while it is open the button keeps the stronger fill, whether
        // or not the pointer is over it.
        g.setColour (palette[owner.chipPanel.getOpenPanel() == 2 ? 3 : 2]);
        g.fillRoundedRectangle (zoneTags, 6.0f);
    }
    const int chosen = (int) b.pucesChoisies.size();
    if (chosen > 0)
    {
        g.setColour (palette[9]);
        g.drawRoundedRectangle (zoneTags.reduced (0.5f), 5.5f, 1.0f);
    }
    g.setColour (palette[chosen > 0 ? 9 : 6]);
    g.setFont (ExplorerMarks::police (10.5f, false));
    // The text is centred in the width less 16 units, which keeps it off the triangle at the
    // right.
    g.drawText (chosen == 0 ? juce::String ("Tags") : "Tags " + juce::String (chosen),
                zoneTags.withWidth (juce::jmax (0.0f, zoneTags.getWidth() - 16.0f)), juce::Justification::centred, true);
    marque (g, zoneTags.getRight() - 12.0f, zoneTags.getCentreY(), palette[7]);
}

// The tabs on their group, and the links.
void ExplorerHeader::paintTabs (juce::Graphics& g) const
{
    const auto& b = owner.library;
    const auto& palette = owner.getPalette();
    const int survol = owner.pointer.getHovered();
    // The group is the union of the tabs, roles 0 to 3; the links share tuiles but must stay
    // outside the common background.
    juce::Rectangle<float> groupe;
    for (const auto& t : tuiles)
        if (t.role <= 3 && ! t.zone.isEmpty())
            groupe = groupe.isEmpty() ? t.zone : groupe.getUnion (t.zone);
    juce::Path outline;
    if (! groupe.isEmpty())
    {
        g.setColour (palette[1]);
        g.fillRoundedRectangle (groupe, 6.0f);
        outline.addRoundedRectangle (groupe, 6.0f);
    }
    for (size_t i = 0; i < tuiles.size(); ++i)
    {
        const auto& t = tuiles[i];
        const auto z = t.zone;
        const bool hovered = survol == 2000 + (int) i;
        if (t.role >= 4)
        {
            g.setColour (palette[hovered ? 6 : 7]);
            g.setFont (ExplorerMarks::police (10.5f, false));
            g.drawText (t.role == 4 ? sf2LinkText() : cloudLinkText(), z, juce::Justification::centred, false);
            continue;
        }
        // "All sounds" is lit when neither filter is on. Favourites and a pack are tested apart,
        // so both can be lit at once, and "More" is never lit as chosen.
        const bool choisi = (t.role == 0 && b.filtrePack.isEmpty() && ! b.favorisSeuls) || (t.role == 1 && b.favorisSeuls)
                         || (t.role == 2 && b.filtrePack == t.nom);
        if (choisi || hovered)
        {
            // Clipping to the group's outline makes the fill of the end tabs follow its rounded
            // corners. The saved state is restored at the end of this block, so the clip does not
            // reach the text or the next tab.
            juce::Graphics::ScopedSaveState etat (g);
            g.reduceClipRegion (outline);
            g.setColour (palette[choisi ? 3 : 2]);
            g.fillRect (z);
            if (choisi)
            {
                g.setColour (palette[9]);
                g.fillRect (z.getX() + 6.0f, z.getBottom() - 2.0f, z.getWidth() - 12.0f, 2.0f);
            }
        }
        // Checking the next role avoids a line after the last tab, where the following tile is a
        // link.
        if (i + 1 < tuiles.size() && tuiles[i + 1].role <= 3)
        {
            g.setColour (palette[4]);
            g.fillRect (z.getRight(), z.getY() + 6.0f, 1.0f, z.getHeight() - 12.0f);
        }
        const float a = juce::jmax (0.0f, z.getWidth() - 24.0f), h = juce::jmax (0.0f, z.getHeight());
        // Must agree with the 41 and 24 in layOut's tileWidth: 12 units of padding on both sides,
        // and 17 more for the icon of roles 0 and 1.
        const float withIcon = t.role <= 1 ? juce::jmin (17.0f, a) : 0.0f;
        const float tx = z.getX() + 12.0f + withIcon, rest = a - withIcon;
        if (t.role == 1)
            ExplorerMarks::heart (g, juce::Rectangle<float> (12.0f, 11.0f).withCentre ({ z.getX() + 17.0f, z.getY() + h / 2.0f }), true, palette[9]);
        else if (t.role == 0)
        {
            g.setColour (palette[choisi ? 6 : 7]);
            const float y0 = z.getY() + (h - 11.0f) / 2.0f;
            // Four squares of 4.5 at steps of 6.5 make a mark 11 units across, hence the 11 used
            // to centre it.
            for (const auto& p : { juce::Point<float> (0, 0), { 6.5f, 0 }, { 0, 6.5f }, { 6.5f, 6.5f } })
                g.fillRoundedRectangle (z.getX() + 12.0f + p.x, y0 + p.y, 4.5f, 4.5f, 1.0f);
        }
        const juce::String texte = t.role == 0 ? juce::String ("All sounds") : t.role == 1 ? juce::String ("Favorites")
                                 : t.role == 2 ? t.nom : morePacksText();
        const float w = roundUp (largeur (texte, ExplorerMarks::policeSegment())) + 1.0f;
        g.setColour (palette[choisi || hovered ? 6 : 10]);
        g.setFont (ExplorerMarks::policeSegment());
        g.drawText (texte, juce::Rectangle<float> (tx, z.getY(), juce::jmin (rest, w), h), juce::Justification::centredLeft, false);
        // "More" shows no number, and its width in layOut has no room for one.
        if (t.role <= 2)
        {
            // The count in the second text colour.
            g.setColour (palette[7]);
            g.setFont (ExplorerMarks::police (10.0f, false));
            g.drawText (juce::String (t.nombre), juce::Rectangle<float> (tx + juce::jmin (rest, w) + 7.0f, z.getY(), 40.0f, h),
                        juce::Justification::centredLeft, false);
        }
    }
    if (separateurLiens > 0.0f)
    {
        g.setColour (palette[4]);
        g.fillRect (separateurLiens, 62.0f, 1.0f, 16.0f);
    }
}

// The type chips: a dot in the family's colour, a tinted pill when chosen.
void ExplorerHeader::paintTypeChips (juce::Graphics& g) const
{
    const auto& b = owner.library;
    const auto& palette = owner.getPalette();
    const int survol = owner.pointer.getHovered();
    for (size_t j = 0; j < onglets.size(); ++j)
    {
        const auto& o = onglets[j];
        const auto z = o.zone;
        const bool hovered = survol == 3000 + (int) j;
        juce::String texte;
        juce::Colour c;
        bool choisi = false, greyed = false, point = true, menu = false;
        // Three kinds of chip: the "More" one, "All types" with an empty name, and a plain type.
        if (o.plus)
        {
            menu = true;
            // layOut names the "More" chip only when it stands for a chosen hidden type, so having
            // a name means both a dot and the chosen look.
            point = o.nom.isNotEmpty();
            choisi = point;
            texte = point ? o.nom : juce::String ("More");
            c = point ? couleurFamille (o.nom) : palette[9];
        }
        else if (o.nom.isEmpty())
        {
            texte = "All types";
            c = palette[9];
            choisi = b.filtreType.isEmpty();
            point = false;
        }
        else
        {
            texte = o.nom;
            c = couleurFamille (o.nom);
            choisi = b.filtreType == o.nom;
            // A type with no sounds is greyed unless it is the chosen one, so the active filter
            // stays readable.
            greyed = o.nombre == 0 && ! choisi;
        }
        // A greyed chip shows no hover, though layOut still gives it a target.
        const bool survole = hovered && ! greyed;
        // The pill is 22 units high, centred in the 28 of its zone, so the target reaches 3 units
        // above and below the drawing.
        const float y1 = z.getY() + (z.getHeight() - 22.0f) / 2.0f;
        const juce::Rectangle<float> pill (z.getX(), y1, z.getWidth(), 22.0f);
        if (choisi)
        {
            g.setColour (alpha (c, 0x33));
            g.fillRoundedRectangle (pill, 11.0f);
        }
        else if (survole)
        {
            g.setColour (alpha (palette[6], 0x12));
            g.fillRoundedRectangle (pill, 11.0f);
        }
        // An empty ring marks a type without sounds; the others get a filled dot in the family's
        // colour.
        if (point && greyed)
        {
            g.setColour (palette[8]);
            g.drawEllipse (z.getX() + 7.5f, y1 + 9.0f, 4.0f, 4.0f, 1.0f);
        }
        else if (point)
        {
            g.setColour (c);
            g.fillEllipse (z.getX() + 7.0f, y1 + 8.5f, 5.0f, 5.0f);
        }
        const float o0 = z.getX() + (point ? 17.0f : 8.0f);
        g.setFont (ExplorerMarks::police (10.5f, false));
        const float w = largeur (texte, ExplorerMarks::police (10.5f, false));
        g.setColour (palette[greyed ? 8 : (survole || choisi ? 6 : 10)]);
        g.drawText (texte, juce::Rectangle<float> (o0, y1, w + 2.0f, 22.0f), juce::Justification::centredLeft, false);
        // The triangle is centred 9.5 units after the text, in the 13 extra units layOut gives the
        // "More" chip.
        if (menu)
            marque (g, o0 + w + 9.5f, y1 + 11.0f, choisi ? c : palette[7]);
    }
}
