// The explorer's list rows: each sound's row in the full and the compact form, and the clicks on
// a row (its menu dots, its favourite mark, the rest), and what shows where no row is.
#include "ui/explorer/ExplorerRowModel.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/ExplorerMarks.h"

namespace
{
// The cast picks JUCE's 0 to 255 overload of `withAlpha`; the other one takes a float from 0 to 1.
juce::Colour alpha (juce::Colour c, int a) { return c.withAlpha ((juce::uint8) a); }
} // namespace

// Rows count `lignes`, whose entries are indices into `sons`: a row number is never a sound index
// and must go through `lignes` first.
int ExplorerRowModel::getNumRows() { return owner.library.lignes.size(); }

void ExplorerRowModel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    const auto& b = owner.library;
    const auto& palette = owner.getPalette();
    const bool compact = owner.isCompact();
    // JUCE may ask to paint a row past the last one, so the row is checked before it indexes
    // `lignes`.
    if (row < 0 || row >= b.lignes.size())
        return;
    const auto& s = b.sons[(size_t) b.lignes[row]];
    const float W = (float) width, H = (float) height;
    if (selected)
    {
        g.fillAll (palette[3]);
        g.setColour (palette[9]);
        // The bar stops 5 units short of the top and bottom: 16 high in the full form's 26-unit
        // row, 18 in the compact 28-unit one.
        g.fillRect (compact ? 0.0f : 6.0f, 5.0f, compact ? 2.0f : 3.0f, H - 10.0f);
    }
    else if (! compact && (row % 2) == 1)
        g.fillAll (alpha (palette[1], 0x80));
    if (compact)
    {
        g.setColour (palette[4]);
        g.fillRect (0.0f, H - 1.0f, W, 1.0f);
        ExplorerMarks::heart (g, { 8.0f, H / 2.0f - 5.0f, 11.0f, 10.0f }, s.fav, palette[s.fav ? 9 : 8]);
        // A rated sound shows its rating before the type as one star 12 units high and the
        // number of stars: five stars would not fit beside the name in the side panel, nor
        // read at the window's smallest scale.
        const float stars = s.note > 0 ? 30.0f : 0.0f;
        if (s.note > 0)
        {
            const float x = W - 94.0f - stars;
            ExplorerMarks::etoile (g, { x + 2.0f, H / 2.0f - 6.0f, 12.0f, 12.0f }, true, palette[9]);
            g.setColour (selected ? alpha (palette[6], 0xD9) : palette[7]);
            g.setFont (ExplorerMarks::police (11.0f, false));
            g.drawText (juce::String (s.note), juce::Rectangle<float> (x + 16.0f, 0.0f, 12.0f, H), juce::Justification::centredLeft, false);
        }
        g.setColour (palette[selected ? 6 : 10]);
        g.setFont (ExplorerMarks::police (12.5f, false));
        // The name ends 6 units before what follows it, the star or else the type. At a width of
        // 240 a rated sound's name spans 28 to 110, its star group starts at 116 and its type at
        // 146.
        g.drawText (s.nom, juce::Rectangle<float> (28.0f, 0.0f, juce::jmax (0.0f, W - 128.0f - stars), H), juce::Justification::centredLeft, true);
        g.setColour (selected ? alpha (palette[6], 0xD9) : palette[7]);
        g.setFont (ExplorerMarks::police (11.0f, false));
        g.drawText (s.type, juce::Rectangle<float> (W - 94.0f, 0.0f, 64.0f, H), juce::Justification::centredRight, true);
    }
    else
    {
        ExplorerMarks::heart (g, juce::Rectangle<float> (12.0f, 11.0f).withCentre ({ W - 58.0f, H / 2.0f }), s.fav,
                s.fav ? palette[9] : alpha (palette[8], selected ? 0xFF : 0x80));
        // The columns follow the width, with a floor for narrow lists: at 768 the type starts near
        // 292 and the designer near 415. The floors of 170 and 260 take over below widths of about
        // 447 and 481.
        const float xType = juce::jmax (170.0f, 0.38f * W), designerX = juce::jmax (260.0f, 0.54f * W);
        g.setColour (palette[selected ? 6 : 10]);
        g.setFont (ExplorerMarks::police (12.0f, false));
        g.drawText (s.nom, juce::Rectangle<float> (18.0f, 0.0f, xType - 28.0f, H), juce::Justification::centredLeft, true);
        const auto second = selected ? alpha (palette[6], 0xD9) : palette[7];
        g.setColour (second);
        g.setFont (ExplorerMarks::police (11.0f, false));
        g.drawText (s.type, juce::Rectangle<float> (xType, 0.0f, juce::jmax (0.0f, designerX - xType - 10.0f), H), juce::Justification::centredLeft, true);
        if (s.designer.isNotEmpty())
        {
            // Room is taken off for the badge (58) and the stars (50) only when they are drawn. At
            // 768 with both, the designer's text ends at 590 and the stars start at 596.
            const float wd = W - 58.0f - designerX - 12.0f - (s.origine != 0 ? 58.0f : 0.0f) - (s.note > 0 ? 50.0f : 0.0f);
            g.drawText ("by " + s.designer, juce::Rectangle<float> (designerX, 0.0f, juce::jmax (0.0f, wd), H), juce::Justification::centredLeft, true);
        }
        if (s.note > 0)
        {
            // The right end of the stars stays 6 units left of the badge (W - 122) or, without
            // one, of the heart (W - 64).
            const float fin = W - (s.origine != 0 ? 128.0f : 70.0f);
            ExplorerMarks::notes (g, { fin - 44.0f, H / 2.0f - 4.5f, 44.0f, 9.0f }, s.note, palette[9], palette[8]);
        }
        if (s.origine != 0)
        {
            const juce::Rectangle<float> badge (W - 122.0f, H / 2.0f - 8.0f, 46.0f, 16.0f);
            // Origin 0 has no badge, 1 gets the plain filled one, and any other value gets the
            // tinted, outlined "WEB" one.
            if (s.origine == 1)
            {
                g.setColour (palette[5]);
                g.fillRoundedRectangle (badge, 3.0f);
                g.setColour (palette[selected ? 6 : 7]);
            }
            else
            {
                g.setColour (alpha (palette[9], 0x1F));
                g.fillRoundedRectangle (badge, 3.0f);
                g.setColour (alpha (palette[9], 0xBF));
                // Drawn half a unit inside, so the one-unit stroke stays within the badge.
                g.drawRoundedRectangle (badge.reduced (0.5f), 3.0f, 1.0f);
                g.setColour (palette[9]);
            }
            g.setFont (ExplorerMarks::police (9.5f, true));
            g.drawText (s.origine == 1 ? "EMBED" : "WEB", badge, juce::Justification::centred, false);
        }
    }
    // Centred on the 32 units at the right edge that `rowZone` gives to the menu; move both
    // together.
    ExplorerMarks::points (g, W - 16.0f, H / 2.0f, palette[selected ? 7 : 8]);
}

namespace
{
/** Where a click on a row falls: 1 the menu dots, 2 the star, 0 the rest. */
int rowZone (bool compact, float x, float w)
{
    if (x > w - 32.0f)
        return 1;
    // These bounds surround the heart as painted: 8 to 19 in the compact form, centred on w - 58
    // in the full one. At a width of 768 the full zone runs from 696 to 724, and the gap up to the
    // dots' zone at 736 counts as the rest.
    if (compact ? x < 24.0f : (x > w - 72.0f && x < w - 44.0f))
        return 2;
    return 0;
}
} // namespace

void ExplorerRowModel::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    const auto& b = owner.library;
    if (row < 0 || row >= b.lignes.size())
        return;
    const int index = b.lignes[row];
    // The visible row width leaves out the vertical scroll bar, so the zones line up with the
    // marks as painted.
    const int zone = rowZone (owner.isCompact(), e.position.x, (float) owner.liste.getVisibleRowWidth());
    if (zone == 1 || e.mods.isPopupMenu())
    {
        // The list box has already selected the clicked row; opening a menu does not choose a
        // sound, so the selection goes back to the current one.
        owner.selectionnerCourant();
        owner.menus.ouvrirMenu (index);
    }
    else if (zone == 2)
        owner.fileActions.basculerLike (index);
    else
        owner.choisirLigne (row);
}

void ExplorerRowModel::listBoxItemDoubleClicked (int row, const juce::MouseEvent& e)
{
    // Two quick clicks on the heart or the dots must not choose the sound and close the explorer.
    if (e.mods.isPopupMenu() || rowZone (owner.isCompact(), e.position.x, (float) owner.liste.getVisibleRowWidth()) != 0)
        return;
    // Chosen before closing, so `charger` has run by the time the host gets `fermer`.
    owner.choisirLigne (row);
    if (owner.fermer)
        owner.fermer();
}

void ExplorerRowModel::paintEmpty (juce::Graphics& g) const
{
    const float W = (float) owner.getWidth(), H = (float) owner.getHeight();
    // An empty list has two causes: no sound at all, or filters that let none through. "Reading"
    // shows only for the first; during a later read the filter text stays.
    const bool nothing = owner.library.sons.empty();
    g.setColour (owner.getPalette()[7]);
    g.setFont (ExplorerMarks::police (owner.isCompact() ? 11.0f : 12.0f, false));
    const auto texte = owner.enLecture() && nothing ? juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6"))
                     : nothing ? juce::String ("No preset in the Presets folder") : juce::String ("Nothing matches. Reset a filter.");
    // The full form's text height of H - 288 ends at the current-sound band (H - 150): a height of
    // 300 leaves it 12 units, one of 288 or less none.
    if (owner.isCompact())
        g.drawText (texte, juce::Rectangle<float> (8.0f, 110.0f, juce::jmax (0.0f, W - 16.0f), 30.0f), juce::Justification::centred, true);
    else
        g.drawText (texte, juce::Rectangle<float> (0.0f, 138.0f, W, juce::jmin (30.0f, juce::jmax (0.0f, H - 288.0f))),
                    juce::Justification::centred, true);
}
