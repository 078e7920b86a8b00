/*
 * Draws the analysis of one reference sample as five framed plots above a line of measures and the
 * notes, or a centred message while analysed is false. paint() reserves the text strip first,
 * divides the remaining height into frames, and hands each plot function the inner area that
 * cadre() returns. The plots read the public profile and samples fields and change nothing, so the
 * owner has to fill those fields before it sets analysed and repaints. A plot whose data is
 * missing returns early and leaves its titled frame empty.
 */
#include "ui/dna/DNAInspectorView.h"
#include "ui/style/SynthUI.h"
#include <cmath>

namespace
{
// Separator between measures and between notes. The escaped bytes go through CharPointer_UTF8
// because juce::String expects plain ASCII from a bare char pointer.
const juce::String point (juce::CharPointer_UTF8 ("   \xc2\xb7   "));
} // namespace

DNAInspectorView::DNAInspectorView() { setName ("dnaInspector"); }

// Sizes are clamped at zero throughout, so a frame smaller than its margins gives an empty plot
// area instead of a negative one.
juce::Rectangle<int> DNAInspectorView::cadre (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& title)
{
    g.setColour (SynthUI::INSET);
    g.fillRoundedRectangle (r.toFloat(), 6.0f);
    g.setColour (SynthUI::BORDER);
    // The half-pixel shift puts the one-pixel outline on pixel centres, which keeps it sharp.
    g.drawRoundedRectangle ((float) r.getX() + 0.5f, (float) r.getY() + 0.5f, (float) std::max (r.getWidth() - 1, 0),
                            (float) std::max (r.getHeight() - 1, 0), 6.0f, 1.0f);
    g.setFont (SynthUI::captionFont());
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (title, r.getX() + 8, r.getY() + 4, std::max (r.getWidth() - 16, 0), std::min (std::max (r.getHeight() - 8, 0), 14),
                juce::Justification::centredLeft, true);
    // Leaves 10 px at each side, 22 px above for the title and 6 px below: a 200 x 100 frame gives
    // a 180 x 72 plot area.
    return { r.getX() + 10, r.getY() + 22, std::max (r.getWidth() - 20, 0), std::max (r.getHeight() - 28, 0) };
}

void DNAInspectorView::etiquette (juce::Graphics& g, juce::Rectangle<int> r, const juce::String& text, juce::Justification j)
{
    g.setFont (juce::Font (10.0f));
    g.setColour (SynthUI::TEXT_LO);
    g.drawText (text, r, j, false);
}

// Builds one string from profile alone. paint() measures its width to choose the number of text
// lines, so any added measure also affects the height left for the plots.
juce::String DNAInspectorView::measuresLine() const
{
    const auto& p = profile;
    // The plus sign is added by hand for zero and above; a negative value already brings its own
    // minus.
    juce::String text = "f0 " + juce::String (p.f0Hz, 2) + " Hz  (" + (p.centsFromNote >= 0.0f ? "+" : "")
                        + juce::String (p.centsFromNote, 1) + " ct)" + point + "B " + juce::String (p.inharmonicityB, 7) + " ("
                        + juce::String ((int) p.partials.size()) + " partials)" + point + "pluck "
                        + juce::String (p.pluckPosition, 3) + " (confidence " + juce::String (p.pluckConfidence, 2) + ")" + point
                        + "attack: centroid " + juce::String (p.centroidHz) + " Hz, noise "
                        + juce::String (juce::roundToInt (p.noiseShare * 100.0f)) + " %" + point + "body: ";
    juce::StringArray modes;
    for (const auto& m : p.bodyModes)
        modes.add (juce::String (m.hz) + " Hz (Q " + juce::String (m.q) + ")");
    return text + (modes.isEmpty() ? juce::String ("none found") : modes.joinIntoString (", "));
}

void DNAInspectorView::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // Without an analysis the profile may hold nothing usable, so this branch returns before any
    // of it is read.
    if (! analysed)
    {
        g.setFont (SynthUI::labelFont());
        g.setColour (SynthUI::TEXT_MID);
        g.drawFittedText (message, 14, 14, std::max (w - 28, 0), std::max (h - 28, 0), juce::Justification::centred, 3);
        return;
    }
    // The text under the plots: the measures on one line, or on two when they do not fit on one;
    // the notes on as many lines as they need, up to three.
    const auto measures = measuresLine();
    juce::StringArray notes;
    for (const auto& n : profile.notes)
        notes.add (n);
    const auto noteText = notes.joinIntoString (point);
    // Estimates wrapped lines from the unwrapped width, kept between 1 and most: a 620 px text in
    // a 500 px view gives ceil (1.24) = 2 lines. An empty text still counts as one line, and a
    // zero width is treated as 1 to avoid dividing by zero.
    const auto linesFor = [w] (const juce::Font& font, const juce::String& text, int most)
    { return juce::jlimit (1, most, (int) std::ceil (font.getStringWidthFloat (text) / (float) std::max (w, 1))); };
    const int measureLines = linesFor (SynthUI::valueFont(), measures, 2);
    const int noteLines = linesFor (SynthUI::labelFont(), noteText, 3);
    // s is the height of the text strip and R what is left for the plots. One line of each text
    // needs 6 + 16 + 15 = 37 px and is raised to 54; two measure lines and three note lines need
    // 83. Capping s at h keeps R from going negative.
    const int s = std::min (h, std::max (54, 6 + 16 * measureLines + 15 * noteLines)), R = h - s;
    // Found before the titles because the T60 title prints it as the scale maximum; drawDecays()
    // computes the same value for its bars, so both loops must keep the same rule.
    float longest = 0.0f;
    for (const auto& p : profile.partials)
        if (p.hasT60)
            longest = std::max (longest, p.t60Ms);
    const juce::String titres[5] {
        "WAVEFORM", juce::String (juce::CharPointer_UTF8 ("ENVELOPE (dB, 10 ms)   \xc2\xb7   attack 50 ms")),
        "PARTIALS: AMPLITUDE (dB, 60 dB range)", "PARTIALS: T60 (max " + juce::String (longest / 1000.0f, 1) + " s)",
        "INHARMONICITY (cents vs n x partial 1)   B = " + juce::String (profile.inharmonicityB, 7)
    };
    juce::Rectangle<int> frames[5];
    // The top row is split 3 to 2 and the bottom row in thirds, with 10 px gaps. For w = 620 the
    // top frames are 372 and 238 wide, and the bottom ones start at 0, 210 and 420, each 200 wide.
    // The min calls shrink gaps and widths when the view is too narrow for them.
    if (R >= 160)
    {
        // Two rows: the waveform and the envelope, then the three partial plots.
        const int h1 = R / 2, h2 = R - h1, gy = std::min (h2, 10);
        const int w1 = 3 * w / 5, gx = std::min (w - w1, 10);
        frames[0] = { 0, 0, w1, h1 };
        frames[1] = { w1 + gx, 0, w - w1 - gx, h1 };
        const int t = (w - 20) / 3, t1 = std::min (t, w);
        const int x = t1 + std::min (w - t1, 10);
        const int t2 = std::min (w - x, t);
        const int x3 = x + t2 + std::min (w - x - t2, 10);
        frames[2] = { 0, h1 + gy, t1, h2 - gy };
        frames[3] = { x, h1 + gy, t2, h2 - gy };
        // The last frame takes all the remaining width, so the pixels lost by the integer division
        // by 3 end up here.
        frames[4] = { x3, h1 + gy, w - x3, h2 - gy };
    }
    else
    {
        // A short inspector keeps its plots readable side by side in one row.
        const int t = std::max (w - 40, 0) / 5;
        for (int i = 0; i < 5; ++i)
            frames[i] = { i * (t + 10), 0, i == 4 ? std::max (w - 4 * (t + 10), 0) : t, R };
    }
    drawWave (g, cadre (g, frames[0], titres[0]));
    enveloppe (g, cadre (g, frames[1], titres[1]));
    amplitudes (g, cadre (g, frames[2], titres[2]));
    drawDecays (g, cadre (g, frames[3], titres[3]));
    drawInharmonicity (g, cadre (g, frames[4], titres[4]));

    // l1 is the height given to the measures, and the notes start right below it. Both are limited
    // by s, so a very short view yields empty text areas rather than negative ones.
    const int l1 = std::min (std::max (s - 6, 0), measureLines == 1 ? 18 : 32);
    g.setFont (SynthUI::valueFont());
    g.setColour (SynthUI::TEXT_HI);
    g.drawFittedText (measures, 0, R + 6, w, l1, juce::Justification::centredLeft, measureLines, 0.8f);
    g.setFont (SynthUI::labelFont());
    g.setColour (SynthUI::TEXT_MID);
    g.drawFittedText (noteText, 0, R + 6 + l1, w, std::max (s - 6, 0) - l1, juce::Justification::topLeft, noteLines, 0.9f);
}

// Draws one vertical bar per pixel column, from the lowest to the highest sample of that column,
// scaled so that the loudest sample reaches half the plot height.
void DNAInspectorView::drawWave (juce::Graphics& g, juce::Rectangle<int> r)
{
    if (samples.empty())
        return;
    const int n = (int) samples.size(), W = r.getWidth(), H = r.getHeight();
    // The tiny starting value keeps the division by peak valid for a silent sample.
    float peak = 1.0e-6f;
    for (auto v : samples)
        peak = std::max (peak, std::abs (v));
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0xCC));
    const int cy = r.getY() + H / 2;
    const float half = H / 2.0f;
    for (int i = 0; i < W; ++i)
    {
        const int s0 = (int) ((double) i / W * n);
        // Each column covers at least one sample. With 1000 samples on 100 columns, column 3
        // covers samples 30 to 39; with fewer samples than columns, neighbouring columns repeat a
        // sample.
        const int s1 = std::min (n, std::max (s0 + 1, (int) ((double) (i + 1) / W * n)));
        // Starting both at zero makes every bar touch the centre line, and the extra pixel in
        // bottom keeps silence visible as a thin line.
        float lo = 0.0f, hi = 0.0f;
        for (int k = s0; k < s1; ++k)
        {
            lo = std::min (lo, samples[(size_t) k]);
            hi = std::max (hi, samples[(size_t) k]);
        }
        const float top = cy - hi / peak * half, bottom = cy - lo / peak * half + 1.0f;
        if (bottom > top)
            g.fillRect ((float) (r.getX() + i), top, 1.0f, bottom - top);
    }
    if (H > 0)
    {
        g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0x99));
        // Marks the onset at its share of the sample count, on the same horizontal scale as the
        // columns.
        g.fillRect ((int) (r.getX() + (double) profile.onsetSample / n * W), r.getY(), 1, H);
    }
    const int lh = std::min (H, 12);
    etiquette (g, { r.getX(), r.getBottom() - lh, W, lh },
               juce::String (n / std::max (profile.sampleRate, 1.0), 2) + " s", juce::Justification::centredRight);
}

// Plots the envelope over a fixed 80 dB range below its own maximum. With a top of -6 dB the floor
// is -86 dB, and a value of -46 dB lands at half height; anything lower than the floor is drawn on
// the bottom edge.
void DNAInspectorView::enveloppe (juce::Graphics& g, juce::Rectangle<int> r)
{
    const auto& env = profile.envelopeDb;
    if (env.empty())
        return;
    const int n = (int) env.size();
    const float d = profile.envelopeStepMs, X = (float) r.getX(), Y = (float) r.getY(), W = (float) r.getWidth(), H = (float) r.getHeight();
    float top = env.front();
    for (auto v : env)
        top = std::max (top, v);
    const float floor = top - 80.0f;
    const float a = (float) (profile.onsetSample * 1000.0 / std::max (profile.sampleRate, 1.0));
    g.setColour (SynthUI::ACCENT.withAlpha ((juce::uint8) 0x26));
    // Shades the 50 ms after the onset. The full width stands for n * d milliseconds: with 200
    // steps of 10 ms on 400 px, an onset at 100 ms starts the band at 20 px and the band is 10 px
    // wide.
    g.fillRect (X + a / (n * d) * W, Y, 50.0f / (n * d) * W, H);
    juce::Path path;
    for (int i = 0; i < n; ++i)
    {
        const float x = X + (float) i / n * W;
        const float y = Y + H - (juce::jlimit (floor, top, env[(size_t) i]) - floor) / 80.0f * H;
        if (i == 0)
            path.startNewSubPath (x, y);
        else
            path.lineTo (x, y);
    }
    g.setColour (SynthUI::TEXT_HI);
    g.strokePath (path, juce::PathStrokeType (1.4f));
    const int lh = std::min (r.getHeight(), 12), b = std::min (r.getHeight() - lh, 12);
    etiquette (g, { r.getX(), r.getY(), r.getWidth(), lh }, juce::String (top) + " dB", juce::Justification::centredLeft);
    etiquette (g, { r.getX(), r.getBottom() - b, r.getWidth(), b }, juce::String (floor) + " dB", juce::Justification::centredLeft);
}

// Bars are placed by position in the partials list, not by p.n as in drawInharmonicity(). A
// partial that is skipped leaves its slot empty, so the others keep their place.
void DNAInspectorView::amplitudes (juce::Graphics& g, juce::Rectangle<int> r)
{
    const int N = (int) profile.partials.size();
    if (N <= 0)
        return;
    const float slot = (float) r.getWidth() / N, bar = std::max (slot - 1.5f, 1.0f), H = (float) r.getHeight();
    g.setColour (SynthUI::ACCENT);
    for (int i = 0; i < N; ++i)
    {
        const float amp = profile.partials[(size_t) i].amp;
        // Skipped before the logarithm, which has no finite value at zero.
        if (amp <= 0.0f)
            continue;
        // Decibels above a floor of -60 dB: amplitude 1 gives 60 and a full bar, 0.1 gives 40 and
        // two thirds of the height, and 0.0005 falls below zero and is not drawn.
        const float d = 20.0f * std::log10 (amp) + 60.0f;
        if (d < 0.0f)
            continue;
        const float bh = std::min (d / 60.0f, 1.0f) * H;
        g.fillRect (r.getX() + i * slot + 0.5f, (float) r.getBottom() - bh, bar, bh);
    }
    etiquette (g, { r.getX(), r.getBottom() - 12, r.getWidth(), 12 }, "1", juce::Justification::bottomLeft);
    etiquette (g, { r.getX(), r.getBottom() - 12, r.getWidth(), 12 }, juce::String (N), juce::Justification::bottomRight);
}

void DNAInspectorView::drawDecays (juce::Graphics& g, juce::Rectangle<int> r)
{
    const int N = (int) profile.partials.size();
    float longest = 0.0f;
    for (const auto& p : profile.partials)
        if (p.hasT60)
            longest = std::max (longest, p.t60Ms);
    // With no measured decay time there is no scale to divide by, so nothing is drawn.
    if (longest <= 0.0f || N <= 0)
        return;
    const float slot = (float) r.getWidth() / N, bar = std::max (slot - 1.5f, 1.0f), H = (float) r.getHeight();
    g.setColour (SynthUI::TEXT_HI.withAlpha ((juce::uint8) 0xBF));
    for (int i = 0; i < N; ++i)
    {
        const auto& p = profile.partials[(size_t) i];
        if (! p.hasT60 || p.t60Ms < 0.0f)
            continue;
        // Heights are relative to the longest decay: if that is 3000 ms, a partial of 1500 ms
        // fills half the plot.
        const float bh = std::min (p.t60Ms / longest, 1.0f) * H;
        g.fillRect (r.getX() + i * slot + 0.5f, (float) r.getBottom() - bh, bar, bh);
    }
    etiquette (g, { r.getX(), r.getBottom() - 12, r.getWidth(), 12 }, "1", juce::Justification::bottomLeft);
    etiquette (g, { r.getX(), r.getBottom() - 12, r.getWidth(), 12 }, juce::String (N), juce::Justification::bottomRight);
}

// Compares the measured partials (dots) with the stiff-string curve, both as cents away from exact
// multiples of the first partial. The first partial is therefore zero by definition, and the curve
// rises with n when B is positive.
void DNAInspectorView::drawInharmonicity (juce::Graphics& g, juce::Rectangle<int> r)
{
    const int N = (int) profile.partials.size();
    const float f0 = profile.f0Hz, B = profile.inharmonicityB;
    if (N <= 0 || f0 <= 0.0f)
        return;
    // The first partial of a stiff string already lies slightly above f0, so the reference
    // includes that stretch.
    const double f1 = f0 * std::sqrt (1.0 + B);
    // With B = 0.0001, partial 10 gives 600 * log2 (1.01 / 1.0001), about 8.5 cents.
    auto theory = [&] (int n) { return n <= 1 ? 0.0 : 1200.0 * std::log2 (f0 * n * std::sqrt (1.0 + B * n * n) / (f1 * n)); };
    // The scale covers at least 5 cents, the end of the curve and the sharpest dot, plus 10 %
    // headroom. The room below zero is 15 % of that; flatter dots are clamped to the bottom edge.
    double top = std::max (5.0, theory (N));
    for (const auto& p : profile.partials)
        if (p.amp > 0.0f && p.n > 0)
            top = std::max (top, 1200.0 * std::log2 (p.hz / (p.n * f1)));
    top *= 1.1;
    const double bottom = -0.15 * top;
    const float X = (float) r.getX(), Y = (float) r.getY(), W = (float) r.getWidth(), H = (float) r.getHeight();
    auto y = [&] (double v) { return Y + H - (float) ((juce::jlimit (bottom, top, v) - bottom) / (top - bottom)) * H; };
    // Partial 1 sits on the left edge and partial N on the right; the max avoids dividing by zero
    // when there is only one partial.
    auto x = [&] (int n) { return X + (float) (n - 1) / (float) std::max (N - 1, 1) * W; };
    if (W > 0.0f)
    {
        g.setColour (SynthUI::BORDER);
        g.fillRect (X, std::floor (y (0.0)), W, 1.0f);
    }
    juce::Path curve;
    for (int n = 1; n <= N; ++n)
        if (n == 1)
            curve.startNewSubPath (x (n), y (theory (n)));
        else
            curve.lineTo (x (n), y (theory (n)));
    g.setColour (SynthUI::TEXT_MID);
    g.strokePath (curve, juce::PathStrokeType (1.2f));
    g.setColour (SynthUI::ACCENT);
    for (const auto& p : profile.partials)
        if (p.amp > 0.0f && p.n > 0)
            g.fillEllipse (x (p.n) - 2.5f, y (1200.0 * std::log2 (p.hz / (p.n * f1))) - 2.5f, 5.0f, 5.0f);
    etiquette (g, { r.getX(), r.getY(), r.getWidth(), std::min (r.getHeight(), 12) }, "+" + juce::String (top) + " ct",
               juce::Justification::centredLeft);
}
