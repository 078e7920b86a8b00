/*
 * Turns the bank into painted rows and mouse heights back into row numbers, both from the
 * constants haut and ligne. Row access starts from voiceCount, which is 0 without an engine, so
 * the loops that dereference it do not run then. Mouse and drag handlers only change hoveredRow or
 * dragOver and ask for a repaint; paint then lets contentChanged decide whether paintRows runs
 * again or the kept picture is reused. Choosing a voice and loading a file are left to the owner
 * through onChoice and onFile.
 */
#include "ui/fm/FmListeBanque.h"
#include "engines/fm/FmEngine.h"
#include "ui/fm/FmDessins.h"
#include "ui/bricks/PhysiqueUI.h"
#include "ui/style/Palette.h"
#include <cmath>

namespace FmUI
{
// The clamp to 32 keeps every row index within what algorithmOf accepts, even if the bank reports
// a larger or negative count.
int ListeBanque::voiceCount() const noexcept
{
    return engine != nullptr ? juce::jlimit (0, 32, engine->banque.nombre) : 0;
}

int ListeBanque::ligneA (int y) const noexcept
{
    // Tested before the division because integer division rounds toward zero: y = 0 would give -8
    // / 23 = 0 and pass for the first row. Below that, y = 30 is row 0 and y = 31 is row 1.
    if (y < haut)
        return -1;
    const int r = (y - haut) / ligne;
    return r < voiceCount() ? r : -1;
}

// The top margin is repeated at the bottom: 32 voices need 8 + 736 + 8 = 752 px, an empty list 16.
int ListeBanque::wantedHeight() const noexcept { return haut + ligne * voiceCount() + haut; }

int ListeBanque::algorithmOf (int i) const noexcept
{
    if (engine == nullptr || i < 0 || i >= 32)
        return 1;
    // The mask drops the upper three bits: a byte of 63 gives 31 + 1 = 32.
    return (engine->banque.voix[(size_t) i][110] & 31) + 1;
}

juce::String ListeBanque::firstSyx (const juce::StringArray& names)
{
    for (const auto& n : names)
        if (n.endsWithIgnoreCase (".syx"))
            return n;
    return {};
}

void ListeBanque::mouseMove (const juce::MouseEvent& e)
{
    const int r = ligneA (e.y);
    // Moves inside one row cost no repaint; only crossing into another row, or off the rows, does.
    if (r != hoveredRow)
    {
        hoveredRow = r;
        repaint();
    }
}

void ListeBanque::mouseExit (const juce::MouseEvent&)
{
    hoveredRow = -1;
    repaint();
}

// The row under the pointer at release counts, not the one pressed. The highlight moves only when
// the engine's voixChoisie changes.
void ListeBanque::mouseUp (const juce::MouseEvent& e)
{
    const int r = ligneA (e.y);
    if (r >= 0 && onChoice)
        onChoice (r);
}

// Any new thing paintRows draws must be added here, or the old picture stays. Of each voice only
// byte 110 (the algorithm) and bytes 118 to 127 (for the name) go in, so editing its other bytes
// does not redraw the list.
bool ListeBanque::contentChanged()
{
    auto& d = contenu;
    d.begin();
    const int n = voiceCount();
    d.add (n).add (engine != nullptr ? engine->voixChoisie : -1);
    d.add (hoveredRow).add (dragOver).add (getLocalBounds());
    d.addEditorPalette();
    for (int i = 0; i < n; ++i)
    {
        const auto& v = engine->banque.voix[(size_t) i];
        d.add (v[110]);
        for (size_t k = 118; k < 128; ++k)
            d.add (v[k]);
    }
    return d.changed();
}

void ListeBanque::paint (juce::Graphics& g)
{
    // The rows the scroller shows, kept with the card under them.
    picture.draw (g, contentChanged(), [this] (juce::Graphics& pg) { paintRows (pg); });
}

void ListeBanque::paintRows (juce::Graphics& g)
{
    const int n = voiceCount();
    const int current = engine != nullptr ? engine->voixChoisie : -1;
    const int w = getWidth();
    // Only the rows the scroller shows: the others would be laid out and then cut away.
    const auto shown = g.getClipBounds();
    for (int i = 0; i < n; ++i)
    {
        const int y = haut + ligne * i;
        // With 100 to 200 shown, the row at y = 77 ends at 100 and is skipped, the row at 100 is
        // drawn, and the one at 215 is skipped.
        if (y + ligne <= shown.getY() || y >= shown.getBottom())
            continue;
        const juce::Rectangle<int> R (6, y, w - 12, ligne);
        // The current voice takes precedence, so hovering it does not change its look.
        if (i == current)
        {
            g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x2e));
            g.fillRoundedRectangle (R.toFloat(), 4.0f);
            g.setColour (SynthUI::ACCENT);
            g.fillRect (6, y + 3, 2, 17);
        }
        else if (i == hoveredRow)
        {
            g.setColour (SynthUI::INSET);
            g.fillRoundedRectangle (R.toFloat(), 4.0f);
        }
        // The row's numbers in the low text colour. Their figures are
        // the UI font's, all of one width: the monospaced face's dotted zero reads as an 8 at
        // this size ("10" as "18").
        const auto numberFont = PhysiqueUI::police (10.0f, false);
        const auto numbers = SynthUI::TEXT_LO;
        g.setColour (numbers);
        g.setFont (numberFont);
        g.drawText (juce::String (i + 1), 9, y, 16, ligne, juce::Justification::centredRight, false);
        dessinerAlgo (g, algorithmOf (i), juce::Rectangle<float> (30.0f, (float) y + 1.0f, 36.0f, 21.0f), listOptions());
        // The name runs up to the algorithm's number, narrowed a little rather than ended early
        // on a narrowed card.
        const auto algorithm = juce::String (algorithmOf (i));
        // The number ends at w - 10 and 6 px separate it from the name. With w = 200 and a number
        // 12 px wide, the name gets 72 to 172.
        const int nameEnd = w - 10 - (int) std::ceil (numberFont.getStringWidthFloat (algorithm)) - 6;
        g.setFont (PhysiqueUI::police (12.0f, i == current));
        g.setColour (i == current ? SynthUI::TEXT_HI : SynthUI::TEXT_MID);
        g.drawFittedText (engine->banque.nomVoix (i), 72, y, std::max (nameEnd - 72, 0), ligne, juce::Justification::centredLeft, 1, 0.8f);
        g.setFont (numberFont);
        g.setColour (numbers);
        g.drawText (algorithm, 6, y, std::max (w - 16, 0), ligne, juce::Justification::centredRight, false);
    }
    if (dragOver)
    {
        g.setColour (SynthUI::ACCENT);
        g.drawRoundedRectangle (2.0f, 2.0f, (float) std::max (w - 4, 0), (float) std::max (getHeight() - 4, 0), 6.0f, 2.0f);
    }
}

bool ListeBanque::isInterestedInFileDrag (const juce::StringArray& names) { return firstSyx (names).isNotEmpty(); }

void ListeBanque::fileDragEnter (const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void ListeBanque::fileDragExit (const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void ListeBanque::filesDropped (const juce::StringArray& names, int, int)
{
    // Cleared here as well as in fileDragExit, so the outline goes when a drop ends the drag, and
    // before onFile runs. Only the first .syx file is passed on.
    dragOver = false;
    const auto first = firstSyx (names);
    if (first.isNotEmpty() && onFile)
        onFile (juce::File (first));
    repaint();
}
} // namespace FmUI
