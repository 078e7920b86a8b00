/*
 * Builds, paints and hit-tests the tabs in the dialog's header. `place` computes the texts, counts
 * and zones, and `paint` and `tabAt` read that same list, so what is clicked matches what is
 * drawn. `place` has to run again when the title, counts, width or page split change. A tab's
 * index is also its page number, with SOUND at 0.
 */
#include "ui/savedialog/SaveDialogTabs.h"
#include "ui/savedialog/PresetTagPage.h"
#include "ui/style/SynthUI.h"

juce::Font SaveDialogTabs::font() { return juce::Font (12.0f, juce::Font::bold); }

void SaveDialogTabs::place (const juce::String& title, const std::array<int, 4>& counts, bool twoPages, int width,
                            juce::NamedValueSet& properties)
{
    const int c0 = counts[0], c1 = counts[1], c2 = counts[2], c3 = counts[3];
    const auto dot = juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    // Rebuilds the list from nothing, so it can run twice, and returns the x after the last tab,
    // its 4 px gap included.
    auto build = [&] (bool full)
    {
        onglets.clear();
        onglets.push_back ({ "SOUND", -1, {} });
        if (! twoPages)
            onglets.push_back ({ "TAGS", c0 + c1 + c2 + c3, {} });
        else
        {
            onglets.push_back ({ full ? "TYPE" + dot + "GENRES" : juce::String ("TAGS 1"), c0 + c1, {} });
            onglets.push_back ({ full ? "STYLES" + dot + "CHARACTERISTICS" : juce::String ("TAGS 2"), c2 + c3, {} });
        }
        largeurTitre = PresetTagPage::widthOf (SynthUI::titleFont(), title) + 39;
        // The rule is painted at `largeurTitre`, and the tabs begin 11 px to its right.
        int x = largeurTitre + 11;
        for (auto& tab : onglets)
        {
            int w = PresetTagPage::widthOf (font(), tab.texte);
            // A tab has 10 px of padding on each side, and one with a count adds 6 px between text
            // and number: text 40 and count 14 make 80, text 40 alone 60.
            w += tab.compte < 0 ? 20 : PresetTagPage::widthOf (SynthUI::captionFont(), juce::String (tab.compte)) + 26;
            tab.zone = { x, 0, w, 32 };
            x += w + 4;
        }
        return x;
    };
    // The last 44 px are kept for the close cross, which starts 36 px from the right edge. The
    // short labels are used without a second test, and with a single tag page both passes give the
    // same tabs.
    if (build (true) > width - 44)
        build (false);
    juce::StringArray shown;
    for (auto& tab : onglets)
        shown.add (tab.compte < 0 ? tab.texte : tab.texte + " " + juce::String (tab.compte));
    // A tab without a count shows its text alone, as in "SOUND|TAGS 5".
    properties.set ("tabs", shown.joinIntoString ("|"));
}

void SaveDialogTabs::paint (juce::Graphics& g, int onglet) const
{
    g.setColour (SynthUI::BORDER);
    g.fillRect (largeurTitre, 9, 1, 14);

    for (size_t i = 0; i < onglets.size(); ++i)
    {
        const auto& tab = onglets[i];
        const auto z = tab.zone;
        const bool current = (int) i == onglet;
        // Text is clipped to the room inside the padding, and the count gets what is left of it.
        const int a = juce::jmin (juce::jmax (0, z.getWidth() - 20), PresetTagPage::widthOf (font(), tab.texte) + 1);
        g.setFont (font());
        g.setColour (current ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
        g.drawText (tab.texte, z.getX() + 10, z.getY(), a, z.getHeight(), juce::Justification::centredLeft, false);
        if (tab.compte >= 0)
        {
            const int rest = juce::jmax (0, z.getWidth() - 20) - a;
            const int gap = juce::jmin (6, rest);
            g.setFont (SynthUI::captionFont());
            g.setColour (current && tab.compte > 0 ? SynthUI::ACCENT : SynthUI::TEXT_LO);
            g.drawText (juce::String (tab.compte), z.getX() + 10 + a + gap, z.getY(), rest - gap, z.getHeight(),
                        juce::Justification::centredLeft, false);
        }
        if (current)
        {
            g.setColour (SynthUI::ACCENT);
            g.fillRect (z.getX() + 6, 29, z.getWidth() - 12, 2);
        }
    }
}

int SaveDialogTabs::tabAt (juce::Point<int> position) const
{
    // The 4 px gaps between zones belong to no tab and give -1.
    for (size_t i = 0; i < onglets.size(); ++i)
        if (onglets[i].zone.contains (position))
            return (int) i;
    return -1;
}
