/*
 * Draws a scale's degrees as rows of text with a deviation bar growing from the middle line. It
 * keeps no copy of the scale: the row count, the texts and the painting read the tuning by
 * reference at each call, so the tuning must outlive the table. layOut() stores the row height
 * that paint() uses, and has to run again when the number of degrees or the visible height
 * changes.
 */
#include "ui/mixer/MicrotonalDegreeTable.h"
#include "ui/style/Palette.h"

namespace
{
const juce::String cent (juce::CharPointer_UTF8 ("\xc2\xa2"));
} // namespace

MicrotonalDegreeTable::MicrotonalDegreeTable (const MicrotonalTuning& t) : tuning (t)
{
    setName ("degreeTable");
    setOpaque (true);
    setInterceptsMouseClicks (false, false);
}

// With the tuning off the deviation reads +0.0, while the pitch column keeps the scale's own
// values. The returned cents stay unrounded, for the length of the bar.
MicrotonalDegreeTable::RowTexts MicrotonalDegreeTable::rowTexts (int i) const
{
    const int note = tuning.rootNote + i;
    const float dev = tuning.enabled.load() ? tuning.centsFor (note) : 0.0f;
    // Shown to a tenth: a deviation that rounds to nothing reads +0.0, never -0.0.
    float shown = std::round (dev * 10.0f) / 10.0f;
    if (shown == 0.0f)
        shown = 0.0f;
    const double pitch = i == 0 || (size_t) i >= tuning.pitches.size() ? 0.0 : tuning.pitches[(size_t) i];
    return { juce::String (i + 1) + "  " + juce::MidiMessage::getMidiNoteName (note, true, true, 4),
             (i == 0 ? juce::String ("0") : juce::String (pitch, 2)) + cent,
             (shown >= 0.0f ? "+" : "") + juce::String (shown, 1) + cent, dev };
}

int MicrotonalDegreeTable::rowCount() const
{
    if (tuning.noteCount <= 0 || tuning.sclText.isEmpty())
        return 0;
    // A root on key 120 leaves keys 120 to 127, so a 12-note scale shows 8 rows.
    return juce::jlimit (0, juce::jmin (tuning.noteCount, maxRows), 128 - tuning.rootNote);
}

int MicrotonalDegreeTable::rowHeightFor (int visibleHeight) const
{
    const int lines = rowCount() + (hasMoreLine() ? 1 : 0);
    // Twelve lines in 118 px would get 9 px each and are raised to 25; four lines get 29. The test
    // for no lines avoids a division by zero.
    return lines == 0 ? minRowHeight : juce::jmax (visibleHeight / lines, minRowHeight);
}

void MicrotonalDegreeTable::layOut (int width, int visibleHeight)
{
    rowHeight = rowHeightFor (visibleHeight);
    const int lines = rowCount() + (hasMoreLine() ? 1 : 0);
    getProperties().set ("rowHeight", rowHeight);
    getProperties().set ("rows", rowCount());
    setSize (juce::jmax (0, width), juce::jmax (visibleHeight, lines * rowHeight));
    // setSize() does not repaint when the size stays the same, yet the texts may have changed.
    repaint();
}

void MicrotonalDegreeTable::paint (juce::Graphics& g)
{
    const int width = getWidth(), midX = width / 2, h = rowHeight;
    const bool on = tuning.enabled.load();
    g.fillAll (DS::BG0);
    g.setColour (DS::BORDER);
    g.fillRect (midX, 0, 1, getHeight());
    g.setFont (juce::Font (9.5f));
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i)
    {
        const int y = i * h;
        const auto texts = rowTexts (i);
        if (i % 2 == 0)
        {
            g.setColour (DS::BG1.withAlpha ((juce::uint8) 0x80));
            g.fillRect (0, y, width, h);
        }
        g.setColour (on ? DS::TEXT_MID : DS::TEXT_LO);
        g.drawText (texts.degree, 4, y, 52, h, juce::Justification::centredLeft, true);
        g.setColour (DS::TEXT_LO);
        g.drawText (texts.pitch, 56, y, 52, h, juce::Justification::centredLeft, true);
        const float f = juce::jlimit (-1.0f, 1.0f, texts.cents / 100.0f);
        // The 115 px keep the bar clear of the pitch text, which ends at 108. In a table 600 px
        // wide a full 100 cents is 185 px, so -13.7 cents gives -25 and the rectangle starts 25 px
        // left of the middle.
        const int length = (int) (f * (float) (width / 2 - 115));
        if (std::abs (length) >= 1)
        {
            g.setColour (on ? DS::ACCENT.withAlpha ((juce::uint8) 0xb2) : DS::TEXT_LO.withAlpha ((juce::uint8) 0x66));
            g.fillRect (length > 0 ? midX : midX + length, y + 2, std::abs (length), h - 4);
        }
        g.setColour (DS::TEXT_LO);
        g.drawText (texts.deviation, width - 52, y, 48, h, juce::Justification::centredRight, true);
    }
    if (hasMoreLine())
    {
        g.setColour (DS::TEXT_LO);
        g.setFont (juce::Font (9.0f));
        g.drawText (moreText(), 4, rows * h, width - 8, h,
                    juce::Justification::centredLeft, true);
    }
}
