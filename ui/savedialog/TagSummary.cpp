/*
 * Shows the ticked tags as small chips at the foot of the sound page, under a heading with the
 * count. `place` fills two parallel lists, texts and rectangles, in the dialog's coordinates, and
 * `paint` reads them by the same index, so both lists must change together.
 */
#include "ui/savedialog/TagSummary.h"
#include "ui/savedialog/PresetTagPage.h"
#include "ui/style/SynthUI.h"

juce::Font TagSummary::font() { return juce::Font (11.5f, juce::Font::bold); }

void TagSummary::place (const PresetTagPage& tags, int room, int l, int ph)
{
    recapTags.clear();
    recapPastilles.clear();
    zoneRecap = {};
    // The heading alone is 18 px high; with less room the zone stays empty and `paint` draws
    // nothing.
    if (room <= 17)
        return;
    for (int k = 0; k < 4; ++k)
        for (auto& t : tags.getRow (k).ticked())
            recapTags.addIfNotAlreadyThere (t, true);
    int x = 0, y = 0;
    for (auto& t : recapTags)
    {
        const int w = juce::jmax (22, PresetTagPage::widthOf (font(), t)) + 24;
        // A chip wider than the line stays at x 0 instead of wrapping again.
        if (x > 0 && x + w > l)
        {
            x = 0;
            y += 27;
        }
        recapPastilles.add ({ x, y, w, 22 });
        x += w + 5;
    }
    // The 46 is 24 down to the first chip and 22 for the last row: two rows end at 27 + 46 = 73.
    int height = recapTags.isEmpty() ? 18 : y + 46;
    // If the chips don't all fit, none are shown and the heading stays.
    if (height > room)
    {
        recapTags.clear();
        recapPastilles.clear();
        height = 18;
    }
    const int s = juce::jmin (height, room);
    // Anchored at the bottom: ph 300 and height 73 put the zone at y 279 and the first chips at
    // 303.
    zoneRecap = { 20, 52 + ph - s, l, s };
    for (auto& chip : recapPastilles)
        chip.translate (20, zoneRecap.getY() + 24);
}

void TagSummary::paint (juce::Graphics& g, const PresetTagPage& tags) const
{
    if (zoneRecap.isEmpty())
        return;
    const auto z = zoneRecap;
    const int a = juce::jmin (z.getWidth(), PresetTagPage::widthOf (SynthUI::labelFont(), "TAGS") + 2);
    g.setFont (SynthUI::labelFont());
    g.setColour (SynthUI::TEXT_MID);
    g.drawText ("TAGS", z.getX(), z.getY(), a, 18, juce::Justification::centredLeft, false);
    const int gap = juce::jmin (8, z.getWidth() - a);
    const juce::Rectangle<int> box (z.getX() + a + gap, z.getY(), z.getWidth() - a - gap, 18);
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::ACCENT);
    g.drawText (juce::String (juce::CharPointer_UTF8 ("EDIT TAGS \xe2\x80\xba")), box, juce::Justification::centredRight, false);
    int n = 0, total = 0;
    for (int k = 0; k < 4; ++k)
    {
        // Counted from the rows, not the chips, so the numbers hold even when the chips were
        // dropped.
        n += tags.familyCount (k);
        total += tags.chipTotal (k);
    }
    PresetTagPage::dessinerCompte (g, box, n, total);
    g.setFont (font());
    for (int i = 0; i < recapPastilles.size(); ++i)
    {
        g.setColour (SynthUI::ACCENT);
        g.fillRoundedRectangle (recapPastilles[i].toFloat(), 3.0f);
        g.setColour (SynthUI::INSET);
        g.drawText (recapTags[i], recapPastilles[i], juce::Justification::centred, false);
    }
}
