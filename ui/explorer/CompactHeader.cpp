// The compact explorer's header: its drawing and the targets under the pointer.
#include "ui/explorer/CompactHeader.h"
#include "ui/explorer/NavigateurPresets.h"
#include "ui/explorer/ExplorerMarks.h"

namespace
{
juce::Colour alpha (juce::Colour c, int a) { return c.withAlpha ((juce::uint8) a); }

// Draws four separate L shapes with 3.5 px arms, one at each corner of the given box.
void corners (juce::Graphics& g, float x0, float y0, float x1, float y1, juce::Colour c)
{
    juce::Path p;
    p.startNewSubPath (x0 + 3.5f, y0); p.lineTo (x0, y0); p.lineTo (x0, y0 + 3.5f);
    p.startNewSubPath (x1 - 3.5f, y0); p.lineTo (x1, y0); p.lineTo (x1, y0 + 3.5f);
    p.startNewSubPath (x0 + 3.5f, y1); p.lineTo (x0, y1); p.lineTo (x0, y1 - 3.5f);
    p.startNewSubPath (x1 - 3.5f, y1); p.lineTo (x1, y1); p.lineTo (x1, y1 - 3.5f);
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// Two chevrons pointing left, 5 px apart, in a box 9 px wide and 8 px high from (x, y).
void chevrons (juce::Graphics& g, float x, float y, juce::Colour c)
{
    juce::Path p;
    p.startNewSubPath (x + 4.0f, y); p.lineTo (x, y + 4.0f); p.lineTo (x + 4.0f, y + 8.0f);
    p.startNewSubPath (x + 9.0f, y); p.lineTo (x + 5.0f, y + 4.0f); p.lineTo (x + 9.0f, y + 8.0f);
    g.setColour (c);
    g.strokePath (p, juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace

// The favorites filter takes precedence: with a pack chosen as well, the title still says
// "Favorites".
juce::String CompactHeader::title() const
{
    const auto& library = owner.library;
    if (library.favorisSeuls)
        return "Favorites";
    return library.filtrePack.isNotEmpty() ? library.filtrePack : juce::String ("All sounds");
}

// The boxes drawn here are repeated as plain numbers in targetAt(), and the hover numbers are the
// ones it returns. Move a control in both places, or the highlight and the clickable area drift
// apart.
void CompactHeader::paint (juce::Graphics& g) const
{
    const float W = (float) owner.getWidth();
    const auto& palette = owner.getPalette();
    const auto& library = owner.library;
    const int survol = owner.pointer.getHovered();
    g.setColour (palette[1]);
    g.fillRect (0.0f, 0.0f, W, 96.0f);
    g.setColour (palette[4]);
    g.fillRect (0.0f, 96.0f, W, 1.0f);

    if (survol == 9400)
    {
        g.setColour (palette[2]);
        g.fillRoundedRectangle (4.0f, 6.0f, 22.0f, 22.0f, 4.0f);
    }
    chevrons (g, 10.5f, 13.0f, palette[survol == 9400 ? 6 : 7]);

    // The title box is 124 px wide at most and shrinks below W = 264: 60 px at W = 200, and
    // nothing from 140 down, where neither highlight nor target remains.
    const float t0 = juce::jmin (W - 140.0f, 124.0f);
    if (survol == 9401 && t0 > 0)
    {
        g.setColour (palette[2]);
        g.fillRoundedRectangle (30.0f, 6.0f, t0, 22.0f, 4.0f);
    }
    // t is the box less 6 px of padding on each side, and m the part of it kept for the small
    // triangle. A 124 px box gives t = 112 and m = 10: the text gets 102 px from x = 36 and the
    // triangle is centred on 143.
    const float t = juce::jmax (0.0f, t0 - 12.0f), m = juce::jmin (10.0f, t);
    g.setColour (palette[6]);
    g.setFont (ExplorerMarks::police (14.0f, true));
    g.drawFittedText (title(), 36, 6, juce::roundToInt (t - m), 22, juce::Justification::centredLeft, 1, 0.8f);
    if (t > 0)
    {
        const float c = 36.0f + t - m / 2.0f;
        juce::Path tri;
        tri.addTriangle (c - 3.5f, 15.0f, c + 3.5f, 15.0f, c, 19.5f);
        g.setColour (palette[7]);
        g.fillPath (tri);
    }

    const int n = library.lignes.size();
    g.setColour (palette[7]);
    g.setFont (ExplorerMarks::police (11.0f, false));
    // The box ends at W - 58, leaving 6 px before the heart's box. While the owner is reading, the
    // count gives way to a notice.
    g.drawText (owner.enLecture() ? juce::String (juce::CharPointer_UTF8 ("Reading\xe2\x80\xa6")) : juce::String (n) + (n == 1 ? " sound" : " sounds"),
                juce::Rectangle<float> (t0 + 34.0f, 6.0f, W - t0 - 92.0f, 22.0f), juce::Justification::centredRight, true);

    const bool fav = library.favorisSeuls;
    if (fav || survol == 9402)
    {
        g.setColour (palette[fav ? 3 : 2]);
        g.fillRoundedRectangle (W - 52.0f, 6.0f, 22.0f, 22.0f, 4.0f);
    }
    ExplorerMarks::heart (g, { W - 47.0f, 11.5f, 12.0f, 11.0f }, fav, palette[fav ? 9 : (survol == 9402 ? 6 : 7)]);

    // The button exists only when the owner has a callback to open; targetAt() applies the same
    // test.
    if (owner.ouvrirExplore)
    {
        if (survol == 9403)
        {
            g.setColour (palette[2]);
            g.fillRoundedRectangle (W - 26.0f, 6.0f, 22.0f, 22.0f, 4.0f);
        }
        corners (g, W - 20.5f, 11.5f, W - 9.5f, 22.5f, palette[survol == 9403 ? 6 : 7]);
    }

    const juce::Rectangle<float> r (4.0f, 34.0f, W - 8.0f, 26.0f);
    g.setColour (palette[0]);
    g.fillRoundedRectangle (r, 4.0f);
    // Passing false counts focus on the editor itself and not on a child of it.
    g.setColour (palette[owner.searchField.editor.hasKeyboardFocus (false) ? 5 : 4]);
    g.drawRoundedRectangle (r.reduced (0.5f), 3.5f, 1.0f);
    g.setColour (palette[7]);
    g.drawEllipse (14.0f, 41.0f, 10.0f, 10.0f, 1.5f);
    g.drawLine (22.5f, 49.5f, 26.0f, 53.0f, 1.5f);

    // Without anything to reset the word is dimmed and hover is ignored, which matches targetAt(),
    // where it is no target then.
    const bool canClear = owner.canReset();
    g.setColour (palette[! canClear ? 8 : (survol == 9001 ? 9 : 6)]);
    g.setFont (ExplorerMarks::police (10.5f, true));
    g.drawText ("Reset", juce::Rectangle<float> (W - 62.0f, 34.0f, 54.0f, 26.0f), juce::Justification::centred, true);

    paintToggles (g);
}

void CompactHeader::paintToggles (juce::Graphics& g) const
{
    const auto& palette = owner.getPalette();
    const int survol = owner.pointer.getHovered(), panneauPuces = owner.chipPanel.getOpenPanel();
    static const char* const noms[] = { "Type", "Tags", "Pack" };
    const auto& b = owner.library;
    // The 20 px are two 4 px margins and two 6 px gaps. At W = 300 each button is 93.3 px wide and
    // the last one ends at 296.
    const float bw = ((float) owner.getWidth() - 20.0f) / 3.0f;
    for (int i = 0; i < 3; ++i)
    {
        const juce::Rectangle<float> r (4.0f + (float) i * (bw + 6.0f), 66.0f, bw, 22.0f);
        // Button i opens chip panel i + 1, so the order of the names must follow the panel
        // numbers: types, tags, packs.
        const bool isOpen = panneauPuces == i + 1;
        const bool actif = i == 0 ? b.filtreType.isNotEmpty() : i == 1 ? ! b.pucesChoisies.empty() : b.filtrePack.isNotEmpty();
        // The border colour is kept aside because the fill has to be drawn first. An open panel
        // wins over hover and over an active filter, which otherwise shows in the border alone.
        juce::Colour bord;
        if (isOpen)
        {
            g.setColour (alpha (palette[9], 0x2E));
            bord = palette[9];
        }
        else
        {
            g.setColour (palette[survol == 9100 + i ? 2 : 0]);
            bord = palette[actif ? 9 : 7];
        }
        g.fillRoundedRectangle (r, 4.0f);
        g.setColour (bord);
        g.drawRoundedRectangle (r.getX() + 0.5f, 66.5f, juce::jmax (0.0f, bw - 1.0f), 21.0f, 3.5f, 1.0f);
        juce::String texte (noms[i]);
        // Only tags can be chosen several at a time, so only they show a count, as in "Tags  2".
        if (i == 1 && ! b.pucesChoisies.empty())
            texte << "  " << (int) b.pucesChoisies.size();
        g.setColour (palette[isOpen ? 6 : 10]);
        g.setFont (ExplorerMarks::police (11.0f, false));
        g.drawText (texte, r, juce::Justification::centred, true);
    }
}

// Returns the number of the control under the point, or -1 between controls and over the search
// field outside an enabled Reset. Chips are not tested here; ChipPanel::chipAt() finds those.
int CompactHeader::targetAt (juce::Point<float> p) const
{
    const float W = (float) owner.getWidth();
    const auto inside = [p] (float x, float y, float w, float h) { return juce::Rectangle<float> (x, y, w, h).contains (p); };
    if (inside (4, 6, 22, 22))
        return 9400;
    // Same formula as in paint(). The title box ends at W - 110 at the latest, so it cannot
    // overlap the heart at W - 52.
    const float t0 = juce::jmin (W - 140.0f, 124.0f);
    if (t0 > 0 && inside (30, 6, t0, 22))
        return 9401;
    if (inside (W - 52, 6, 22, 22))
        return 9402;
    if (owner.ouvrirExplore && inside (W - 26, 6, 22, 22))
        return 9403;
    if (owner.canReset() && inside (W - 62, 34, 54, 26))
        return 9001;
    const float bw = (W - 20.0f) / 3.0f;
    for (int i = 0; i < 3; ++i)
        if (inside (4.0f + (float) i * (bw + 6.0f), 66, bw, 22))
            return 9100 + i;
    return -1;
}
