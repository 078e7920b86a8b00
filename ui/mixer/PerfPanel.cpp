/*
 * While the panel is visible, a poll every 166 ms collects the audio thread's costs and the total
 * load and hands both to show, which stores them, publishes the rows that fit as a component
 * property and asks for a repaint. Painting measures no load itself but draws the stored figures.
 * The heights used in paint are repeated in rowsFitting; the two have to change together, or the
 * published list no longer matches the picture.
 */
#include "ui/mixer/PerfPanel.h"
#include "ui/style/Palette.h"

PerfPanel::PerfPanel (OndavellProcessor& p) : processor (p), readings (p)
{
    closeButton.setName ("closeButton");
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.setColour (juce::TextButton::textColourOffId, DS::TEXT_LO);
    closeButton.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeButton);
    getProperties().set ("rows", juce::Array<juce::var>());
}

PerfPanel::~PerfPanel() { PollTicker::leave (*this); }

void PerfPanel::visibilityChanged()
{
    // Polling ends with the visible flag, so a hidden panel keeps its last figures until it is
    // shown again.
    PollTicker::follow (*this, isVisible(), 166);
}

bool PerfPanel::frameTick()
{
    refresh();
    return true;
}

// Takes off what paint uses around the rows: 24 for margins, 34 for the header, 18 for the caption
// and 8 for the gap. A height of 300 leaves 216, so 9 rows of 24; 299 leaves 215 and 8 rows, as a
// cut row is not drawn.
int PerfPanel::rowsFitting (int height) noexcept { return juce::jmax (0, height - 24 - 34 - 18 - 8) / 24; }

void PerfPanel::refresh()
{
    auto measured = std::move (rows);   // keeps the list's room
    PerfProfile::collect (processor, measured);
    show ((float) readings.loadMeasurer.getLoadAsProportion(), std::move (measured));
}

void PerfPanel::show (float load, std::vector<PerfProfile::Row> shownRows)
{
    shownLoad = juce::jlimit (0.0f, 1.0f, load);
    rows = std::move (shownRows);
    juce::Array<juce::var> shown;
    // The property lists what fits at the present height, so a resize reaches it with the next
    // show.
    for (int i = 0; i < juce::jmin ((int) rows.size(), rowsFitting (getHeight())); ++i)
        shown.add (rows[(size_t) i].name + "  " + PerfProfile::valueText (rows[(size_t) i].ms, readings.blockDurationMs));
    getProperties().set ("rows", shown);
    repaint();
}

void PerfPanel::resized() { closeButton.setBounds (getWidth() - 32, 6, 24, 24); }

void PerfPanel::paint (juce::Graphics& g)
{
    const int W = getWidth(), H = getHeight();
    // This fill has the bounds and radius that opaqueCard reports; change them together.
    g.setColour (DS::BG1);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) W, (float) H, cornerRadius);
    g.setColour (DS::BORDER);
    g.drawRoundedRectangle (0.5f, 0.5f, (float) W - 1.0f, (float) H - 1.0f, cornerRadius, 1.0f);

    auto content = juce::Rectangle<int> (16, 12, juce::jmax (0, W - 32), juce::jmax (0, H - 24));
    auto header = content.removeFromTop (34);
    // The load ends left of the close button.
    header.removeFromRight (juce::jmin (header.getWidth(), 24));
    g.setColour (DS::TEXT_HI);
    g.setFont (juce::Font (15.0f, juce::Font::bold));
    g.drawText ("PERFORMANCE", header.removeFromLeft (150), juce::Justification::centredLeft, false);
    const float p = 100.0f * shownLoad;
    // The limits are exclusive: exactly 85 % is still yellow and exactly 60 % still the accent
    // colour.
    g.setColour (p > 85.0f ? juce::Colour (0xffcc3b2c) : p > 60.0f ? juce::Colour (0xffd8c840) : DS::ACCENT);
    g.setFont (juce::Font (17.0f, juce::Font::bold));
    g.drawText (juce::String (p, 1) + " %", header, juce::Justification::centredRight, false);

    g.setColour (DS::TEXT_LO);
    g.setFont (juce::Font (10.5f));
    g.drawText (juce::String::fromUTF8 ("Part du budget temps-r\xc3\xa9" "el de chaque bloc audio \xe2\x80\x94 tri\xc3\xa9 du plus cher au moins cher"),
                content.removeFromTop (18), juce::Justification::centredLeft, true);
    content.removeFromTop (8);
    const float budget = readings.blockDurationMs;
    if (rows.empty())
    {
        g.drawText ("Aucune charge mesurable (silence)", content, juce::Justification::centred, false);
        return;
    }
    g.setFont (juce::Font (11.5f));
    for (const auto& row : rows)
    {
        if (content.getHeight() < 24)
            break;
        const float frac = PerfProfile::share (row.ms, budget);
        const int bandOf = PerfProfile::band (frac);
        const auto barColour = bandOf == 2 ? juce::Colour (0xd9cc3b2c)
                             : bandOf == 1 ? juce::Colour (0xd9d8c840)
                                           : DS::ACCENT.withAlpha ((juce::uint8) 0xd9);
        auto r = content.removeFromTop (24);
        const int rowWidth = r.getWidth();
        auto nameArea = r.removeFromLeft (juce::jmin (170, r.getWidth()));
        auto valueArea = r.removeFromRight (juce::jmin (110, r.getWidth()));
        g.setColour (DS::TEXT_MID);
        g.drawFittedText (row.name, nameArea, juce::Justification::centredLeft, 1, 0.85f);
        g.setColour (DS::TEXT_LO);
        g.drawText (PerfProfile::valueText (row.ms, budget), valueArea, juce::Justification::centredRight, false);
        // In a row 448 wide the name takes 170, the value 110 and the gaps beside the bar 8 each,
        // which leaves 152. In a narrow row the sum can fall below zero, hence the floor.
        const int B = juce::jmax (rowWidth - nameArea.getWidth() - valueArea.getWidth() - 16, 0);
        const float x = (float) (nameArea.getRight() + 8), y = (float) (nameArea.getY() + 7);
        g.setColour (DS::BG0);
        g.fillRoundedRectangle (x, y, (float) B, 10.0f, 3.0f);
        // A tiny share still shows: 0.01 of 152 gives 1, raised to 2. The cap after it keeps the
        // fill inside a bar narrower than that.
        int fill = (int) ((float) B * frac);
        if (fill < 3)
            fill = 2;
        fill = juce::jmin (fill, B);
        g.setColour (barColour);
        g.fillRoundedRectangle (x, y, (float) fill, 10.0f, 3.0f);
    }
}
