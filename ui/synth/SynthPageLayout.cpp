/*
 * Computes the bounds of the controls on the synth page from the page's current size. apply() cuts
 * strips off rectangles that shrink as it goes: first the header, then four rows, then the cards
 * in each row, and last the controls in each card. The order of the cuts therefore fixes the order
 * on screen. Cards, captions and envelope areas go into the page's backdrop, and the controls get
 * their bounds directly.
 */
#include "ui/synth/SynthPageLayout.h"
#include "ui/synth/SynthEditor.h"
#include "ui/style/SynthUI.h"

namespace
{
juce::Rectangle<int> reduced (juce::Rectangle<int> r) { return r.reduced (2, 1); }
// The take helpers cut a strip off r and shrink r in place. A strip is never larger than what
// remains, so when space runs out the later pieces get zero size.
juce::Rectangle<int> takeTop (juce::Rectangle<int>& r, int n) { return r.removeFromTop (juce::jmin (n, r.getHeight())); }
juce::Rectangle<int> takeLeft (juce::Rectangle<int>& r, int n) { return r.removeFromLeft (juce::jmin (n, r.getWidth())); }
juce::Rectangle<int> takeRight (juce::Rectangle<int>& r, int n) { return r.removeFromRight (juce::jmin (n, r.getWidth())); }
} // namespace


// Records the card and returns the area inside it: 10 pixels in at each side, 31 below the top for
// the title and 7 above the bottom. A card 146 high leaves 108 for its controls.
juce::Rectangle<int> SynthPageLayout::addCard (juce::Rectangle<int> area, const juce::String& title)
{
    page.backdrop.cards.push_back ({ area, title });
    return { area.getX() + 10, area.getY() + 31, juce::jmax (0, area.getWidth() - 20), juce::jmax (0, area.getHeight() - 38) };
}

void SynthPageLayout::placeKnob (int row, juce::Rectangle<int> column, juce::Rectangle<int> c)
{
    // The caption (16) and the knob (70) form a block of 86, centred in the content height: 108
    // leaves 11 above it, 86 leaves none. The column gives only the horizontal place.
    const int k = c.getY() + (c.getHeight() - 86) / 2;
    auto& label = page.knobLabels[(size_t) row];
    label.setBounds (column.getX(), k, column.getWidth(), 16);
    // A caption wider than a narrow column takes a smaller font on its one line, rather than
    // being folded onto two at a size too small to read.
    label.setFont (lookutil::fitted (SynthUI::labelFont(), label.getText(), (float) column.getWidth() - 4.0f));
    page.knobs[(size_t) row].setBounds (column.getX() + 2, k + 16, juce::jmax (0, column.getWidth() - 4), 70);
}

// Shares the width equally and returns what the whole-number division leaves over: 100 wide with
// three rows gives columns of 33 and a strip of 1. The list must not be empty, as its size is the
// divisor.
juce::Rectangle<int> SynthPageLayout::knobColumns (juce::Rectangle<int> c, std::initializer_list<int> rows)
{
    // The cuts are made on a copy, because placeKnob needs the whole of c to centre the knobs.
    auto a = c;
    const int w = c.getWidth() / (int) rows.size();
    for (int row : rows)
        placeKnob (row, takeLeft (a, w), c);
    return a;
}

void SynthPageLayout::apply()
{
    // Cards and captions are appended below, so without this each resize would add a second set.
    page.backdrop.cards.clear();
    page.backdrop.captions.clear();
    const int W = page.getWidth(), H = page.getHeight();
    // Leaves a margin of 8 pixels on both sides; the card shares are taken from this width.
    const int e = juce::jmax (0, W - 16);
    const int band = juce::jmin (H, 38);

    // Header: on/off, oscillator 1's waveforms, VEL LEG MONO and the polyphony.
    juce::Rectangle<int> r (8, 6, e, juce::jmax (0, band - 12));
    page.onButton.setBounds (takeLeft (r, 120));
    takeLeft (r, 12);
    // The right-hand group is cut from the right edge inwards, so MONO is placed before LEG and
    // VEL to read VEL, LEG, MONO.
    auto poly = takeRight (r, 120);
    page.polyLabel.setBounds (takeLeft (poly, 36));
    page.polyBox.setBounds (reduced (poly));
    takeRight (r, 10);
    page.monoButton.setBounds (reduced (takeRight (r, 48)));
    page.legatoButton.setBounds (reduced (takeRight (r, 42)));
    page.velButton.setBounds (reduced (takeRight (r, 42)));
    takeRight (r, 10);
    // Measured before the loop, since each cut makes r narrower. With 300 left each button gets
    // 50; from 384 up they stay at 64.
    const int s = r.getWidth();
    for (auto& b : page.osc1WaveButtons)
        b.setBounds (reduced (takeLeft (r, juce::jmin (s / 6, 64))));

    // Card rows.
    juce::Rectangle<int> rest (8, band, e, juce::jmax (0, H - band));
    // Each row takes a gap of 6 first. The four rows need 578 with their gaps, which makes 616
    // with the header, so all fit in a page 622 high.
    auto row = [&rest] (int height)
    {
        takeTop (rest, 6);
        return takeTop (rest, height);
    };
    // A share is a part of the full width e, not of what is left in the row. The last card takes
    // the rest, so its share is ignored. With e = 984, 0.62 gives 610, and after the gap of 6 the
    // last card gets 368.
    auto card = [&] (juce::Rectangle<int>& rowArea, double share, const char* title, bool last)
    {
        auto area = last ? rowArea : takeLeft (rowArea, (int) (share * e));
        if (! last)
            takeLeft (rowArea, 6);
        return std::pair { area, addCard (area, title) };
    };

    auto row1 = row (146);
    auto [osc1Card, osc1] = card (row1, 0.62, "OSCILLATOR 1", false);
    auto [viewCard, view] = card (row1, 0, "WAVETABLE VISUALIZER", true);
    auto row2 = row (138);
    auto [filterCard, filter] = card (row2, 0.30, "FILTER MODULE", false);
    auto [envCard, env] = card (row2, 0, "MODULATOR ENVELOPES", true);
    auto row3 = row (146);
    auto [osc2Card, osc2] = card (row3, 0.42, "OSCILLATOR 2", false);
    auto [subCard, sub] = card (row3, 0.19, "SUB OSC", false);
    auto [noiseCard, noise] = card (row3, 0.15, "NOISE", false);
    auto [outCard, out] = card (row3, 0, "OUTPUT", true);
    auto row4 = row (124);
    auto [uniCard, uni] = card (row4, 0.22, "UNISON", false);
    auto [trackCard, track] = card (row4, 0.40, "TRACK", false);
    // PRESSURE and ANALOG split what the first two cards left, so they do not go through card().
    // With 363 left, they get 178 and 179 around a gap of 6.
    auto pressureArea = takeLeft (row4, (row4.getWidth() - 6) / 2);
    takeLeft (row4, 6);
    auto pressure = addCard (pressureArea, "PRESSURE");
    auto analog = addCard (row4, "ANALOG");

    // The steppers keep 22 pixels at each end with a gap of 4, and the load button takes the
    // middle. The rectangle is passed by value, so the caller's strip is untouched.
    auto tableRow = [] (juce::Rectangle<int> r, juce::Button& prev, juce::Button& load, juce::Button& next)
    {
        prev.setBounds (takeLeft (r, 22));
        next.setBounds (takeRight (r, 22));
        takeLeft (r, 4);
        takeRight (r, 4);
        load.setBounds (r);
    };

    // OSCILLATOR 1: selectors on the left, seven page.knobs beside them.
    {
        auto c = osc1;
        auto left = takeLeft (c, juce::jmin (c.getWidth(), 170));
        page.backdrop.captions.push_back ({ takeTop (left, 12), "WAVETABLE" });
        tableRow (takeTop (left, 22), page.tables.prevTable1Button, page.tables.loadWtButton, page.tables.nextTable1Button);
        takeTop (left, 3);
        page.backdrop.captions.push_back ({ takeTop (left, 12), "WARP MODE" });
        page.warpMode1Box.setBounds (takeTop (left, 22));
        takeTop (left, 3);
        page.backdrop.captions.push_back ({ takeTop (left, 12), "FM SOURCE" });
        page.fmSourceBox.setBounds (takeTop (left, 22));
        takeLeft (c, 12);
        knobColumns (c, { SynthIdx::tuneSemis, SynthIdx::fineCents, SynthIdx::wtPosition, SynthIdx::wtWarp,
                          SynthIdx::osc1Level, SynthIdx::osc1Pan, SynthIdx::fmDepth });
        const int m = juce::jmin (osc1Card.getWidth(), 268);
        // The button sits in the card's title band and ends 26 pixels before its right edge. At
        // full size it is 118 wide; on a card narrower than 268 it shrinks, down to nothing at
        // 150.
        page.spectralButton.setBounds (osc1Card.getRight() - m + 124, osc1Card.getY() + 3, juce::jmax (0, m - 150), 18);
    }
    page.wavetableView.setBounds (view);
    // Oscillator 1's table name goes in the visualizer's title band: it starts after 190 pixels
    // kept for the title and also ends 26 before the edge.
    page.tables.wt1NameLabel.setBounds (viewCard.getX() + 190, viewCard.getY() + 1, juce::jmax (0, viewCard.getWidth() - 216), 22);
    page.tables.wt1NameLabel.setJustificationType (juce::Justification::centredRight);

    knobColumns (filter, { SynthIdx::filterCutoff, SynthIdx::filterReso, SynthIdx::fltEnvAmt });
    {
        const int m = juce::jmin (filterCard.getWidth(), 290);
        page.filterTypeButton.setBounds (filterCard.getRight() - m + 124, filterCard.getY() + 3, juce::jmax (0, m - 150), 18);
    }

    // Envelopes: two halves, each a drawing and four page.knobs, with a divider between them.
    {
        const auto c = env;
        // The 17 pixels between the halves are 8, a divider of 1, and 8. A content 663 wide gives
        // two halves of 323.
        const int half = juce::jmax (0, juce::jmin (c.getWidth(), (c.getWidth() - 17) / 2));
        const int t = juce::jmin (c.getHeight(), 14);
        // The block of 86 is centred below the title line. In the full content height of 100, 14
        // for the title and 86 for the block fit exactly.
        const int k = c.getY() + t + (c.getHeight() - t - 86) / 2;
        auto placeHalf = [&] (int x0, int w, juce::Rectangle<int>& title, juce::Rectangle<int>& drawing, int firstRow)
        {
            title = { x0, c.getY(), juce::jmax (0, w), t };
            // The drawing takes 36 percent of the half and the knobs share the rest after a gap of
            // 6: a half of 323 gives 116 for the drawing and four columns of 50.
            const int d = juce::jmax (0, juce::jmin (w, (int) (0.36 * w)));
            drawing = { x0, k + 18, d, 49 };
            const int colW = juce::jmax (0, (w - d - 6) / 4);
            // Counts up from firstRow, so the attack, decay, sustain and release rows of an
            // envelope must stay consecutive in SynthIdx.
            for (int i = 0; i < 4; ++i)
            {
                const int x = x0 + d + 6 + i * colW;
                page.knobLabels[(size_t) (firstRow + i)].setBounds (x, k, colW, 16);
                page.knobs[(size_t) (firstRow + i)].setBounds (x + 2, k + 16, juce::jmax (0, colW - 4), 70);
            }
        };
        placeHalf (c.getX(), half, page.backdrop.ampEnvTitleArea, page.backdrop.ampEnvArea, SynthIdx::ampAttack);
        placeHalf (c.getX() + half + 17, c.getWidth() - half - 17, page.backdrop.fltEnvTitleArea, page.backdrop.fltEnvArea, SynthIdx::fltAttack);
        // Needs ampEnvArea, so it comes after the halves are placed. Both drawings have the same
        // height and top, so one serves to measure the line.
        page.backdrop.envDivider = { c.getX() + half + 8, c.getY(), 1, juce::jmax (0, page.backdrop.ampEnvArea.getBottom() + 17 - c.getY()) };
    }

    // OSCILLATOR 2: its waveforms in the title band, on/off and selectors on the left.
    {
        auto c = osc2;
        auto left = takeLeft (c, juce::jmin (c.getWidth(), 132));
        page.osc2Button.setBounds (takeTop (left, 22));
        takeTop (left, 4);
        tableRow (takeTop (left, 22), page.tables.prevTable2Button, page.tables.loadWt2Button, page.tables.nextTable2Button);
        page.tables.wt2NameLabel.setBounds (takeTop (left, 16));
        takeTop (left, 2);
        page.backdrop.captions.push_back ({ takeTop (left, 12), "WARP MODE" });
        page.warpMode2Box.setBounds (takeTop (left, 22));
        takeLeft (c, 8);
        knobColumns (c, { SynthIdx::osc2Semis, SynthIdx::osc2Fine, SynthIdx::wt2Position, SynthIdx::wt2Warp,
                          SynthIdx::osc2Level, SynthIdx::osc2Pan });
        // Keeps 150 pixels of the band free and gives each of the six buttons at most 40: a card
        // 330 wide gives 30 each, one of 413 reaches the limit.
        const int b = juce::jmin (40, juce::jmax (0, osc2Card.getWidth() - 150) / 6);
        for (int i = 0; i < 6; ++i)
            page.osc2WaveButtons[(size_t) i].setBounds (osc2Card.getRight() - 25 - (6 - i) * b, osc2Card.getY() + 3, juce::jmax (0, b - 2), 18);
    }
    {
        auto c = sub;
        auto left = takeLeft (c, juce::jmin (c.getWidth(), 76));
        page.subButton.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        page.subWaveBox.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        page.subOctaveBox.setBounds (takeTop (left, 22));
        takeLeft (c, 6);
        knobColumns (c, { SynthIdx::subLevel, SynthIdx::subSemis });
    }
    {
        auto c = noise;
        // The selectors take 55 percent of the width here instead of a fixed size, so the level
        // knob keeps a share of a narrow card.
        auto left = takeLeft (c, juce::jmin (c.getWidth(), (int) (0.55 * c.getWidth())));
        page.noiseButton.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        page.noiseBox.setBounds (takeTop (left, 22));
        takeTop (left, 6);
        page.noiseEditButton.setBounds (takeTop (left, 22));
        takeLeft (c, 4);
        knobColumns (c, { SynthIdx::noiseLevel });
    }
    knobColumns (out, { SynthIdx::layerGain, SynthIdx::gainVca, SynthIdx::pan, SynthIdx::glideMs });
    knobColumns (uni, { SynthIdx::unisonVoices, SynthIdx::unisonDetune, SynthIdx::unisonSpread });
    knobColumns (track, { SynthIdx::trackBoostDb, SynthIdx::trackBoostQ, SynthIdx::trackBoostSemis, SynthIdx::trackReso,
                          SynthIdx::trackResoDrive, SynthIdx::trackResoSemis });
    // The height is divided by three whatever the length of the list, so a list should hold three
    // rows. A content 86 high gives lines of 28, each with up to 56 pixels for the label and the
    // rest for the slider.
    auto sliderRows = [this] (juce::Rectangle<int> c, std::initializer_list<int> rows)
    {
        const int h = c.getHeight() / 3;
        for (int row : rows)
        {
            auto line = takeTop (c, h);
            page.knobLabels[(size_t) row].setBounds (takeLeft (line, juce::jmin (line.getWidth(), 56)));
            page.knobs[(size_t) row].setBounds (line);
        }
    };
    sliderRows (pressure, { SynthIdx::pressureThreshold, SynthIdx::pressureCurve, SynthIdx::pressureSmoothMs });
    sliderRows (analog, { SynthIdx::analogDrift, SynthIdx::filterDrive, SynthIdx::filterBassComp });
}
