/*
 * Shows the sounding MPE notes as a card that is redrawn only when its content changes. tick()
 * takes a snapshot of the channel table and the note-on counter, compares it with the one on show
 * and, if they differ, stores it, updates the tree properties and repaints. Painting works from
 * that stored snapshot, through a cached picture that is remade when the key built by
 * cardChanged() differs. Setting shownTotal to -1 marks the snapshot as stale, which is how a
 * resize or a fold forces the next tick through.
 */
#include "ui/mixer/MPEVisualiser.h"
#include "core/settings/PluginSettings.h"
#include "ui/style/SynthUI.h"

MPEVisualiser::MPEVisualiser (LiveReadings r) : readings (r)
{
    setOpaque (true);   // paint() covers the whole area
    folded = PluginSettings::getPanneauPlie ("mpe");
    getProperties().set ("active", 0);
    getProperties().set ("total", 0);
    getProperties().set ("rows", juce::Array<juce::var>());
    // Ticks at once on joining the poll, so the card doesn't show old notes until the first
    // interval has passed.
    showingPoll.onJoin = [this] { tick(); };
}

MPEVisualiser::~MPEVisualiser() = default;

// The first row needs 54 px and each further one 26 more, up to 15 rows. At 106 px this gives (106
// - 54) / 26 + 1 = 3, and the third row (r = 2) needs exactly 26 * 2 + 54 = 106. The early test is
// needed because integer division rounds towards zero: a height of 40 would otherwise give one
// row.
int MPEVisualiser::rowsFitting (int height) noexcept { return height < 54 ? 0 : juce::jmin (15, (height - 54) / 26 + 1); }

juce::String MPEVisualiser::rowLabel (const MPENoteState& n)
{
    return juce::MidiMessage::getMidiNoteName (n.note, true, true, 4) + "  ch" + juce::String (n.channel);
}

bool MPEVisualiser::sameAsShown (const MemberNotes& now, int total) const noexcept
{
    if (total != shownTotal || now.count != shown.count || folded != shownFolded)
        return false;
    // A folded card shows only the two counts, already compared above, so a moving bend or
    // pressure causes no repaint.
    if (folded)
        return true;
    // Notes below the last row that fits are not compared, since a change in them would not be
    // seen.
    const int rows = juce::jmin (now.count, rowsFitting (getHeight()));
    for (int r = 0; r < rows; ++r)
    {
        const auto& a = now.notes[(size_t) r];
        const auto& b = shown.notes[(size_t) r];
        if (a.note != b.note || a.channel != b.channel || a.pitchBend != b.pitchBend || a.pressure != b.pressure
            || a.timbre != b.timbre)
            return false;
    }
    return true;
}

bool MPEVisualiser::tick()
{
    MemberNotes now;
    now.read (readings.mpeChannels);
    // Relaxed order is enough: the counter is only displayed, and no other data is read on the
    // strength of its value.
    const int total = readings.noteOnCounter.load (std::memory_order_relaxed);
    if (sameAsShown (now, total))
        return false;
    shown = now;
    shownTotal = total;
    shownFolded = folded;
    getProperties().set ("active", now.count);
    getProperties().set ("total", total);
    juce::Array<juce::var> rows;
    for (int r = 0; r < juce::jmin (now.count, folded ? 0 : rowsFitting (getHeight())); ++r)
        rows.add (rowLabel (now.notes[(size_t) r]));
    getProperties().set ("rows", rows);
    repaint();
    return true;
}

void MPEVisualiser::resized()
{
    shownTotal = -1;   // the rows that fit may change: the next tick shows them
    if (isShowing())
        tick();
}

void MPEVisualiser::mouseDown (const juce::MouseEvent& e)
{
    // Only the 24 px header (y from 0 to 23) folds the card; clicks on the rows do nothing.
    if (e.y > 23)
        return;
    folded = ! folded;
    PluginSettings::setPanneauPlie ("mpe", folded);
    if (onFoldChanged)
        onFoldChanged();
    // Set after the callback because the owner's new layout may already have called resized() and
    // ticked, which clears the mark.
    shownTotal = -1;   // the next tick shows the new face
    tick();
}

void MPEVisualiser::lookAndFeelChanged() { picture.forget(); }

void MPEVisualiser::paint (juce::Graphics& g)
{
    // The card changes only when a tick reads other notes: between those it is one copy.
    picture.draw (g, getLocalBounds(), cardChanged(), [this] (juce::Graphics& pg) { paintCard (pg); });
}

bool MPEVisualiser::cardChanged()
{
    auto& k = cardKey;
    k.begin();
    // The key must hold everything paintCard() draws from. A value drawn but not added here would
    // stay frozen in the picture until something else changed.
    k.add (getLocalBounds()).add ((int) folded).add (shownTotal).add (shown.count).addEditorPalette();
    for (int r = 0; r < juce::jmin (shown.count, rowsFitting (getHeight())); ++r)
    {
        const auto& n = shown.notes[(size_t) r];
        k.add (n.note).add (n.channel).add ((double) n.pitchBend).add ((double) n.pressure).add ((double) n.timbre);
    }
    return k.changed();
}

void MPEVisualiser::paintCard (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    g.fillAll (SynthUI::PAGE);
    SynthUI::drawCard (g, getLocalBounds(), "MPE", 24, {});
    const int n = shown.count;
    g.setFont (SynthUI::valueFont());
    g.setColour (SynthUI::TEXT_MID);
    // jmax keeps the stale mark of -1 from appearing as a count.
    g.drawText ("ACTIVE " + juce::String (n) + "   TOTAL " + juce::String (juce::jmax (0, shownTotal))
                    + juce::String::fromUTF8 (folded ? "      \xe2\x96\xb8 show" : "      \xe2\x96\xbe hide"),
                juce::Rectangle<int> (0, 0, juce::jmax (w - 26, 0), juce::jmin (h, 24)), juce::Justification::centredRight,
                false);
    if (folded)
        return;
    const int cw = juce::jmax (w - 16, 0);
    if (n == 0)
    {
        g.setFont (SynthUI::labelFont());
        g.setColour (SynthUI::TEXT_LO);
        g.drawText ("No active notes - play to see pitch bend, pressure and timbre per note",
                    juce::Rectangle<int> (8, 28, cw, juce::jmax (h - 32, 0)), juce::Justification::centred, true);
        return;
    }
    // The 84 px hold the note label, and the rest is shared by three bars. At w = 400, cw is 384
    // and s is 100: the bars start at 92, 192 and 292, each 92 px wide, and the last ends at 384,
    // 8 px inside the row's right edge.
    const int s = (cw - 84) / 3;
    for (int r = 0; r < n; ++r)
    {
        if (26 * r + 54 > h)
            break;
        const auto& note = shown.notes[(size_t) r];
        const int y = 28 + 26 * r;
        g.setColour (SynthUI::INSET);
        g.fillRoundedRectangle (8.0f, (float) y, (float) cw, 23.0f, 4.0f);
        g.setColour (SynthUI::TEXT_HI);
        g.setFont (SynthUI::labelFont());
        g.drawText (rowLabel (note), juce::Rectangle<int> (16, y, 76, 23), juce::Justification::centredLeft, true);
        // Pitch bend is signed, so -1..1 is mapped to 0..1 with no bend at 0.5, the centre from
        // which a bipolar bar grows.
        drawBar (g, 92, y + 4, s - 8, note.pitchBend * 0.5f + 0.5f, 1.0f, "PITCH", true);
        drawBar (g, s + 92, y + 4, s - 8, note.pressure, 0.75f, "PRESSURE", false);
        drawBar (g, 2 * s + 92, y + 4, s - 8, note.timbre, 0.5f, "TIMBRE", false);
    }
}

juce::Rectangle<float> MPEVisualiser::barFill (float x, float y, float width, float value, bool bipolar) noexcept
{
    const float v = juce::jlimit (0.0f, 1.0f, value);
    width = juce::jmax (0.0f, width);
    if (! bipolar)
        return { x, y, v * width, 15.0f };
    // d is the signed distance from the centre. With a width of 100 and a value of 0.25, d is -25,
    // so the fill starts at x + 25 and is 25 wide; at 0.75 it starts at x + 50 with the same
    // width.
    const float half = width * 0.5f, d = (v - 0.5f) * width;
    return { x + half + juce::jmin (d, 0.0f), y, std::abs (d), 15.0f };
}

void MPEVisualiser::drawBar (juce::Graphics& g, int x, int y, int width, float value, float alpha,
                             const juce::String& label, bool bipolar) const
{
    // On a narrow card the column width s - 8 can reach zero or less; the bar is then left out.
    if (width <= 0)
        return;
    g.setColour (SynthUI::TRACK);
    g.fillRoundedRectangle ((float) x, (float) y, (float) width, 15.0f, 3.0f);
    g.setColour (SynthUI::ACCENT.withAlpha (juce::jlimit (0.0f, 1.0f, alpha)));
    const auto fill = barFill ((float) x, (float) y, (float) width, value, bipolar);
    if (fill.getWidth() > 0.0f)
        g.fillRoundedRectangle (fill, 3.0f);
    if (bipolar)
    {
        g.setColour (SynthUI::TEXT_LO);
        // The centre mark is drawn over the fill, so it stays visible at any bend and alone marks
        // a bend of zero.
        g.fillRect (x + (int) ((float) width * 0.5f), y, 1, 15);
    }
    g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0xcc));
    g.setFont (SynthUI::captionFont());
    g.drawText (label, juce::Rectangle<int> (x + 6, y, width - 12, 15), juce::Justification::centredLeft, true);
}
